/*
 * Settles a won level once, when the window starts: the selected level's index picks the menu
 * record, the stored completion flag picks the reward, and the coins are paid before the labels
 * are filled. Progress goes both to the persistent values, which last, and to the LevelManager in
 * memory, which the menu reads. The buttons afterwards move the selection on or load a scene.
 */
#include "level/MissionSuccess.h"

#include "core/GlobalValue.h"
#include "platform/engine/Application.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"
#include "platform/engine/Time.h"
#include "platform/math/Slot.h"
#include "platform/store/Prefs.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"

namespace sl {

void MissionSuccess::reflect(Reflect<MissionSuccess>& r) {
  r.field("levelManager", &MissionSuccess::levelManager)
      .field("btnHome", &MissionSuccess::btnHome)
      .field("btnRateUs", &MissionSuccess::btnRateUs)
      .field("btnNextLevel", &MissionSuccess::btnNextLevel)
      .field("txtLevelCoins", &MissionSuccess::txtLevelCoins)
      .field("txtTotalCoins", &MissionSuccess::txtTotalCoins)
      .field("homeSceneName", &MissionSuccess::homeSceneName)
      .field("loadingSceneName", &MissionSuccess::loadingSceneName)
      .runtimeField("levelScore", &MissionSuccess::levelScore)
      .op("NextLevelClick", &MissionSuccess::NextLevelClick)
      .op("RateUsClick", &MissionSuccess::RateUsClick)
      .op("HomeClick", &MissionSuccess::HomeClick)
      .op("Dispose", &MissionSuccess::Dispose);
}

void MissionSuccess::onCreate() {
  callOnClick(btnNextLevel, this, &MissionSuccess::NextLevelClick);
  callOnClick(btnRateUs, this, &MissionSuccess::RateUsClick);
  callOnClick(btnHome, this, &MissionSuccess::HomeClick);
}

int MissionSuccess::levelTotal() const { return levelManager ? static_cast<int>(levelManager->levels.size()) : 0; }

void MissionSuccess::onStart() {
  const int i = GlobalValue::SelectedLevel();
  const int total = levelTotal();
  levelScore = 0;
  if (i >= 0 && i < total) {
    LevelManager::Levels& level = levelManager->levels[slot(i)];
    // The stored flag decides, not the record's own, and it is read before being set below; the
    // other way round a first completion would be paid levelRestartReward instead of levelReward.
    level.completed = Prefs::getInt(GlobalValue::LevelCompletedKey(i)) == 1;
    if (level.completed) {
      levelScore = level.levelRestartReward;
    } else {
      Prefs::setInt(GlobalValue::LevelCompletedKey(i), 1);
      level.completed = true;
      levelScore = level.levelReward;
    }
  } else {
    Log::warning("MissionSuccess: \"SelectedLevel\" " + std::to_string(i) + " is not in the level list (" +
                 std::to_string(total) + " levels); nothing is paid or recorded");
  }

  levelScore = GlobalValue::AddTotalCoins(levelScore);
  if (txtLevelCoins) txtLevelCoins->text = std::to_string(levelScore);
  if (txtTotalCoins) txtTotalCoins->text = std::to_string(GlobalValue::TotalCoins());

  // Opens the following level only if there is one: of 3 levels, winning index 1 unlocks index 2,
  // and winning index 2 unlocks nothing. Without a levelManager the total is 0, so the pointer is
  // not touched here.
  if (i >= 0 && i < total - 1) {
    Prefs::setInt(GlobalValue::LevelKey(i + 1), 1);
    levelManager->levels[slot(i + 1)].unlock = true;
  }
  Time::setTimeScale(0.f);
}

void MissionSuccess::NextLevelClick() {
  const int i = GlobalValue::SelectedLevel();
  // After the last level there is nothing to advance to, so the selection stays and the home scene
  // loads: with 3 levels that is from index 2 on. An empty list gives a limit of -1, which sends
  // every valid index home too.
  if (i >= levelTotal() - 1) {
    Engine::current().scenes().load(homeSceneName);
    return;
  }
  GlobalValue::SetSelectedLevel(i + 1);
  Engine::current().scenes().load(loadingSceneName);
  Dispose();
}

void MissionSuccess::RateUsClick() { Application::openUrl("market://details?id=" + Application::packageIdentifier()); }

void MissionSuccess::HomeClick() {
  Engine::current().scenes().load(homeSceneName);
  Dispose();
}

void MissionSuccess::Dispose() { destroy(&gameObject()); }

}  // namespace sl
