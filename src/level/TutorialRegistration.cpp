/*
 * Registers LevelManager as an asset type, and TutorialManager and TutorialEnd as component types.
 */
#include "level/TutorialRegistration.h"

#include "level/LevelManager.h"
#include "level/TutorialEnd.h"
#include "level/TutorialManager.h"

namespace sl {

void registerTutorialAndLevelList() {
  registerAsset<LevelManager>();
  registerComponent<TutorialManager>();
  registerComponent<TutorialEnd>();
}

}  // namespace sl
