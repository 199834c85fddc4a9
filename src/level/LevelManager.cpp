/*
 * Clears each record's progress before unlocking the first, so the unlock survives.
 */
#include "level/LevelManager.h"

namespace sl {

void LevelManager::Reset() {
  for (Levels& level : levels) {
    level.completed = false;
    level.unlock = false;
    level.star = 0;
  }
  if (!levels.empty()) levels.front().unlock = true;
}

}  // namespace sl
