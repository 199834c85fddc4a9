/*
 * Registers the level list's asset types and the components of the level entries and the tutorial,
 * hooks the list's expansion into the scene manager, and offers figures about the last level as
 * console values. Those values are lambdas, so the list is looked up when a value is asked for,
 * not at registration.
 */
#include "level/TutorialRegistration.h"

#include "level/LevelEntry.h"
#include "level/LevelList.h"
#include "level/LevelListExpansion.h"
#include "level/LevelManager.h"
#include "level/TutorialEnd.h"
#include "level/TutorialManager.h"
#include "platform/engine/Console.h"
#include "platform/engine/Content.h"
#include "platform/engine/SceneManager.h"

namespace sl {
namespace {

// Throws on a missing or empty list, since no level's rewards could stand in for the answer.
const LevelManager::Levels& lastLevel() {
  auto list = std::dynamic_pointer_cast<LevelManager>(Content::asset("LevelManager"));
  if (!list || list->levels.empty()) throw CommandError("content/assets/LevelManager.json holds no level list");
  return list->levels.back();
}

// A missing list counts as 0 levels, without an error.
int levelCount() {
  auto list = std::dynamic_pointer_cast<LevelManager>(Content::asset("LevelManager"));
  return list ? static_cast<int>(list->levels.size()) : 0;
}

}  // namespace

void registerTutorialAndLevelList() {
  registerAsset<LevelList>();
  registerAsset<LevelManager>();
  registerComponent<LevelEntry>();
  SceneManager::addHook({.name = "level list", .prepare = {}, .activate = {}, .expand = expandLevelList});
  // Scripts that speak of the last level keep working as levels are added.
  Console::addValue("levelCount", [] { return std::to_string(levelCount()); });
  // An index counted from 0: 12 levels give 11, no list gives -1.
  Console::addValue("lastLevel", [] { return std::to_string(levelCount() - 1); });
  Console::addValue("lastLevelReward", [] { return std::to_string(lastLevel().levelReward); });
  Console::addValue("lastLevelRestartReward", [] { return std::to_string(lastLevel().levelRestartReward); });
  registerComponent<TutorialManager>();
  registerComponent<TutorialEnd>();
}

}  // namespace sl
