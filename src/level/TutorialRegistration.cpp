#include "level/TutorialRegistration.h"

#include "level/LevelEntry.h"
#include "level/LevelList.h"
#include "level/LevelListExpansion.h"
#include "level/LevelManager.h"
#include "level/TutorialEnd.h"
#include "level/TutorialManager.h"
#include "platform/engine/SceneManager.h"

namespace sl {

void registerTutorialAndLevelList() {
  registerAsset<LevelList>();
  registerAsset<LevelManager>();
  registerComponent<LevelEntry>();
  SceneManager::addHook({.name = "level list", .prepare = {}, .activate = {}, .expand = expandLevelList});
  registerComponent<TutorialManager>();
  registerComponent<TutorialEnd>();
}

}  // namespace sl
