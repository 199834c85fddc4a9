#include "core/GlobalValue.h"

#include <algorithm>
#include <cassert>
#include <climits>

#include "platform/store/Prefs.h"

namespace sl {
namespace {

std::string composed(const char* prefix, int index) {
  assert(index >= 0);
  return prefix + std::to_string(index);
}

}  // namespace

int GlobalValue::FirstRun() { return Prefs::getInt(firstRunString); }
void GlobalValue::SetFirstRun(int value) { Prefs::setInt(firstRunString, value); }

int GlobalValue::SelectedLevel() { return Prefs::getInt(selectedLevelString); }
void GlobalValue::SetSelectedLevel(int value) { Prefs::setInt(selectedLevelString, value); }

int GlobalValue::SelectedCharacter() { return Prefs::getInt(selectedCharacterString); }
void GlobalValue::SetSelectedCharacter(int value) { Prefs::setInt(selectedCharacterString, value); }

int GlobalValue::TotalCoins() { return Prefs::getInt(totalCoinsString); }
void GlobalValue::SetTotalCoins(int value) { Prefs::setInt(totalCoinsString, value); }
void GlobalValue::AddTotalCoins(int amount) {
  const long long balance = TotalCoins();
  const long long sum = balance + amount;
  SetTotalCoins(static_cast<int>(std::clamp<long long>(sum, std::min(balance, 0LL), INT_MAX)));
}

float GlobalValue::GameMusic() { return Prefs::getFloat(GameMusicString); }
void GlobalValue::SetGameMusic(float value) { Prefs::setFloat(GameMusicString, value); }

int GlobalValue::GameSound() { return Prefs::getInt(GameSoundString); }
void GlobalValue::SetGameSound(int value) { Prefs::setInt(GameSoundString, value); }

int GlobalValue::GameRated() { return Prefs::getInt(GameRatedString); }
void GlobalValue::SetGameRated(int value) { Prefs::setInt(GameRatedString, value); }

int GlobalValue::ShowFPS() { return Prefs::getInt(ShowFPSString); }
void GlobalValue::SetShowFPS(int value) { Prefs::setInt(ShowFPSString, value); }

std::string GlobalValue::LevelKey(int index) { return composed("Level", index); }
std::string GlobalValue::LevelCompletedKey(int index) { return composed("LevelCompleted", index); }
std::string GlobalValue::UnlockWeaponKey(int index) { return composed(UnlockWeaponString.c_str(), index); }
std::string GlobalValue::SkinColorKey(int index) { return composed(SkinColorString.c_str(), index); }

int GlobalValue::SkinColor(int character) { return Prefs::getInt(SkinColorKey(character)); }
void GlobalValue::SetSkinColor(int character, int value) { Prefs::setInt(SkinColorKey(character), value); }

}  // namespace sl
