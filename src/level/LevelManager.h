#pragma once
#include <string>
#include <vector>

#include "level/LevelList.h"
#include "platform/engine/Asset.h"
#include "platform/engine/Reflect.h"

namespace sl {

// The level menu's list (content/assets/LevelManager.json): one record per level, in play order.
// Level selection builds its buttons from it and the mission-complete window pays its rewards.
// Changes are kept in memory for the run only; what must last is in the persistent values.
class LevelManager : public Asset {
public:
  struct Levels {
    static void reflect(Reflect<Levels>& r) {
      r.field("name", &Levels::name)
          .field("levelImg", &Levels::levelImg)
          .field("unlock", &Levels::unlock)
          .field("completed", &Levels::completed)
          .field("star", &Levels::star)
          .field("levelReward", &Levels::levelReward)
          .nonNegative()
          .field("levelRestartReward", &Levels::levelRestartReward)
          .nonNegative();
    }

    std::string name;      // shown on the level's button
    std::string levelImg;  // sprite of the level's button
    bool unlock = false;
    bool completed = false;
    int star = 0;                 // star markers shown on the button
    int levelReward = 0;          // coins for the first completion
    int levelRestartReward = 10;  // coins for completing it again
  };

  static void reflect(Reflect<LevelManager>& r) {
    r.field("levels", &LevelManager::levels).field("levelList", &LevelManager::levelList);
  }

  std::vector<Levels> levels;
  // When set, `levels` is built from the list's level files instead of written here.
  std::shared_ptr<LevelList> levelList;

  void afterLoad(LoadContext& context) override;

  // First launch: nothing completed, unlocked or starred, except that the first level is
  // unlocked. Rewards stay. An empty list has no first level to unlock.
  void Reset();
};

}  // namespace sl
