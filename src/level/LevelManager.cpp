/*
 * Builds the menu records from a level list's entries, or keeps the records written in the asset
 * when no list is set, and resets the progress held in them.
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

void LevelManager::afterLoad(LoadContext& context) {
  if (!levelList) return;
  if (!levels.empty()) {
    LoadContext::Step step(context, "levels");
    context.fail("the levels come from \"levelList\"; write each menu entry in its level file instead");
  }
  for (const auto& entry : levelList->entries())
    levels.push_back({.name = entry->levelName,
                      .levelImg = entry->levelImg,
                      .star = entry->star,
                      .levelReward = entry->levelReward,
                      .levelRestartReward = entry->levelRestartReward});
  // A loaded list has at least one level, so front() exists; the other records keep the default
  // unlock of false.
  levels.front().unlock = true;
}

}  // namespace sl
