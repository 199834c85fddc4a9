/*
 * Gives typed access to the player's progress and settings, all held in Prefs under string keys.
 * Progress values such as coins or the selected level pass straight through, while adjustable
 * settings are described by three tables of floats, switches and choices. A named getter looks up
 * its row by key and hands it to the matching Get, which supplies the fallback and keeps the
 * result within the row's limits. Nothing is cached here, so a getter asks Prefs again at each
 * call.
 */
#include "core/GlobalValue.h"

#include <algorithm>
#include <cassert>
#include <climits>

#include "core/Difficulty.h"
#include "platform/engine/Log.h"
#include "platform/store/Prefs.h"

namespace sl {
namespace {

// Joins prefix and index without a separator or padding: "Level" and 3 give "Level3". The index
// must not be negative.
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
// Returns the payment accepted, which is 0 for a refused one. A negative amount is logged and then
// treated as 0, so the balance stays as it was.
int GlobalValue::AddTotalCoins(int amount) {
  if (amount < 0) {
    Log::warning("TotalCoins: a payment of " + std::to_string(amount) +
                 " coins is refused; a payment never takes coins");
    amount = 0;
  }
  // Added in long long because the int sum could overflow: 2147483600 plus 100 is stored as
  // 2147483647.
  const long long balance = TotalCoins();
  SetTotalCoins(static_cast<int>(std::min<long long>(balance + amount, INT_MAX)));
  return amount;
}

// Becomes the volume of the music source itself in SoundManager, whereas MusicVolume goes to the
// audio service as a scale on top. The two are separate keys, and this one has no row in the
// tables and no clamping.
float GlobalValue::GameMusic() { return Prefs::getFloat(GameMusicString); }
void GlobalValue::SetGameMusic(float value) { Prefs::setFloat(GameMusicString, value); }

// The sense is inverted: 0 lets one-shot sounds play and any other value silences them, as
// SoundManager reads it.
int GlobalValue::GameSound() { return Prefs::getInt(GameSoundString); }
void GlobalValue::SetGameSound(int value) { Prefs::setInt(GameSoundString, value); }

int GlobalValue::GameRated() { return Prefs::getInt(GameRatedString); }
void GlobalValue::SetGameRated(int value) { Prefs::setInt(GameRatedString, value); }
int GlobalValue::TutorialDone() { return Prefs::getInt(TutorialDoneString); }
void GlobalValue::SetTutorialDone(int value) { Prefs::setInt(TutorialDoneString, value); }

int GlobalValue::ShowFPS() { return Prefs::getInt(ShowFPSString); }
void GlobalValue::SetShowFPS(int value) { Prefs::setInt(ShowFPSString, value); }

const std::vector<GlobalValue::FloatSetting>& GlobalValue::FloatSettings() {
  // A row holds the key, the lowest and highest value, and the value used until one is stored. The
  // lowest must not exceed the highest, or std::clamp is undefined.
  static const std::vector<FloatSetting> settings = {
      {LookSensitivityString, 0.2f, 3.f, 1.f},
      {ScopeSensitivityString, 0.2f, 3.f, 1.f},
      // The main camera's own default; beyond these a scope's magnification reads oddly.
      {FieldOfViewString, 50.f, 90.f, 60.f},
      // Below half the picture turns to blocks; the UI stays sharp at any scale.
      {RenderScaleString, 0.5f, 1.f, 1.f},
      {MusicVolumeString, 0.f, 1.f, 1.f},
      {EffectsVolumeString, 0.f, 1.f, 1.f},
      {HeadBobString, 0.f, 1.f, 1.f},
      {CameraShakeString, 0.f, 1.f, 1.f},
      // Past half as large again the windows have too little room left to reflow into.
      {TextSizeString, 0.75f, 1.5f, 1.f},
  };
  return settings;
}

const std::vector<GlobalValue::SwitchSetting>& GlobalValue::SwitchSettings() {
  // The flag is the state before the player has stored one, so the bullet camera starts on and
  // subtitles start off.
  static const std::vector<SwitchSetting> settings = {
      {InvertLookString, false},      {BulletCameraString, true}, {ThirdPersonAllowedString, true},
      {FullscreenString, false},      {VSyncString, true},        {MarkSoldiersString, true},
      {LastSoldierArrowString, true}, {HoldToZoomString, false},  {HoldToCrouchString, false},
      {HoldToLeanString, true},       {SubtitlesString, false},   {SoundCaptionsString, false},
  };
  return settings;
}

const std::vector<GlobalValue::ChoiceSetting>& GlobalValue::ChoiceSettings() {
  // Built on first use. The difficulty names are copied in the order of Difficulty::all(), because
  // the stored index is also used to index that table. Difficulty::all() must not ask for a choice
  // setting in turn, or this initialisation would re-enter itself.
  static const std::vector<ChoiceSetting> settings = [] {
    std::vector<std::string> difficulties;
    for (const Difficulty& difficulty : Difficulty::all()) difficulties.push_back(difficulty.name);
    return std::vector<ChoiceSetting>{
        {DifficultyString, difficulties, Difficulty::kNormal},
        {ColorPaletteString, {"Off", "Deuteranopia", "Protanopia", "Tritanopia"}, 0},
    };
  }();
  return settings;
}

// Matches the exact key and gives null for an unknown one. The pointer leads into a static table
// that is not changed after it is built, so it may be kept.
const GlobalValue::FloatSetting* GlobalValue::FindFloatSetting(const std::string& key) {
  for (const FloatSetting& setting : FloatSettings())
    if (setting.key == key) return &setting;
  return nullptr;
}

const GlobalValue::SwitchSetting* GlobalValue::FindSwitchSetting(const std::string& key) {
  for (const SwitchSetting& setting : SwitchSettings())
    if (setting.key == key) return &setting;
  return nullptr;
}

const GlobalValue::ChoiceSetting* GlobalValue::FindChoiceSetting(const std::string& key) {
  for (const ChoiceSetting& setting : ChoiceSettings())
    if (setting.key == key) return &setting;
  return nullptr;
}

// Clamps on reading as well, so a stored text size of 2 reads as 1.5. The stored value itself is
// left alone.
float GlobalValue::Get(const FloatSetting& setting) {
  return std::clamp(Prefs::getFloat(setting.key, setting.fallback), setting.min, setting.max);
}

void GlobalValue::Set(const FloatSetting& setting, float value) {
  Prefs::setFloat(setting.key, std::clamp(value, setting.min, setting.max));
}

// Any stored number other than 0 counts as on, though Set writes only 1 or 0.
bool GlobalValue::Get(const SwitchSetting& setting) {
  return Prefs::getInt(setting.key, setting.fallback ? 1 : 0) != 0;
}
void GlobalValue::Set(const SwitchSetting& setting, bool on) { Prefs::setInt(setting.key, on ? 1 : 0); }

// An index outside the list gives the fallback, not the nearest choice: a stored difficulty of 7
// reads as 1, Normal. Difficulty::chosen() relies on this when it indexes its table unchecked.
int GlobalValue::Get(const ChoiceSetting& setting) {
  const int index = Prefs::getInt(setting.key, setting.fallback);
  return index >= 0 && index < static_cast<int>(setting.names.size()) ? index : setting.fallback;
}

// Expects a valid index from the caller; unlike the float form, it does not pull a wrong one into
// range.
void GlobalValue::Set(const ChoiceSetting& setting, int index) {
  assert(index >= 0 && index < static_cast<int>(setting.names.size()));
  Prefs::setInt(setting.key, index);
}

namespace {

// The lookup result is dereferenced unchecked here and in the switch form below, so a key passed
// in needs a row in the table of its own kind. Add the row before adding a getter.
float floatSetting(const std::string& key) { return GlobalValue::Get(*GlobalValue::FindFloatSetting(key)); }
bool switchSetting(const std::string& key) { return GlobalValue::Get(*GlobalValue::FindSwitchSetting(key)); }

}  // namespace

float GlobalValue::LookSensitivity() { return floatSetting(LookSensitivityString); }
float GlobalValue::ScopeSensitivity() { return floatSetting(ScopeSensitivityString); }
bool GlobalValue::InvertLook() { return switchSetting(InvertLookString); }
float GlobalValue::FieldOfView() { return floatSetting(FieldOfViewString); }
float GlobalValue::RenderScale() { return floatSetting(RenderScaleString); }
float GlobalValue::MusicVolume() { return floatSetting(MusicVolumeString); }
float GlobalValue::EffectsVolume() { return floatSetting(EffectsVolumeString); }
bool GlobalValue::BulletCamera() { return switchSetting(BulletCameraString); }
bool GlobalValue::ThirdPersonAllowed() { return switchSetting(ThirdPersonAllowedString); }
bool GlobalValue::MarkSoldiers() { return switchSetting(MarkSoldiersString); }
bool GlobalValue::LastSoldierArrow() { return switchSetting(LastSoldierArrowString); }
bool GlobalValue::Fullscreen() { return switchSetting(FullscreenString); }
void GlobalValue::SetFullscreen(bool on) { Set(*FindSwitchSetting(FullscreenString), on); }
bool GlobalValue::VSync() { return switchSetting(VSyncString); }
bool GlobalValue::HoldToZoom() { return switchSetting(HoldToZoomString); }
bool GlobalValue::HoldToCrouch() { return switchSetting(HoldToCrouchString); }
bool GlobalValue::HoldToLean() { return switchSetting(HoldToLeanString); }
bool GlobalValue::Subtitles() { return switchSetting(SubtitlesString); }
bool GlobalValue::SoundCaptions() { return switchSetting(SoundCaptionsString); }
float GlobalValue::HeadBob() { return floatSetting(HeadBobString); }
float GlobalValue::TextSize() { return floatSetting(TextSizeString); }
float GlobalValue::CameraShake() { return floatSetting(CameraShakeString); }
// An index into the row's names: 0 is Off, 1 Deuteranopia, 2 Protanopia and 3 Tritanopia.
// Reordering the names would change what an already stored number means.
int GlobalValue::ColorPalette() { return Get(*FindChoiceSetting(ColorPaletteString)); }

// These keys name values already in the store, so a changed prefix would leave the old entries
// unread. "Level" and "LevelCompleted" cannot clash, since a digit directly follows each prefix.
std::string GlobalValue::LevelKey(int index) { return composed("Level", index); }
std::string GlobalValue::LevelCompletedKey(int index) { return composed("LevelCompleted", index); }
std::string GlobalValue::UnlockWeaponKey(int index) { return composed(UnlockWeaponString.c_str(), index); }
std::string GlobalValue::SkinColorKey(int index) { return composed(SkinColorString.c_str(), index); }

// Kept per character: character 2 has its own entry, separate from that of character 1.
int GlobalValue::SkinColor(int character) { return Prefs::getInt(SkinColorKey(character)); }
void GlobalValue::SetSkinColor(int character, int value) { Prefs::setInt(SkinColorKey(character), value); }

}  // namespace sl
