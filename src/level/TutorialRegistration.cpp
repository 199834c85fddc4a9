#include "level/TutorialRegistration.h"

#include "level/LevelManager.h"

namespace sl {

void registerTutorialAndLevelList() { registerAsset<LevelManager>(); }

}  // namespace sl
