#pragma once
#include <string>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/Reflect.h"

namespace sl {

// What a level file (content/templates/levels/NAME.json) declares about itself on its root
// object: the level controller's record and the level list's menu entry. "GamePlay" and the
// level list are built from these (LevelList), so a level is written in one place. Paths name
// objects of the level by child names from its root ("waves0/enemies1"). It does nothing in play.
class LevelEntry : public Component {
public:
  struct Wave {
    static void reflect(Reflect<Wave>& r) { r.field("name", &Wave::name).field("enemies", &Wave::enemies); }
    std::string name;
    std::vector<std::string> enemies;  // paths of the wave's soldiers
  };

  static void reflect(Reflect<LevelEntry>& r) {
    r.field("name", &LevelEntry::levelName)
        .field("levelStartPos", &LevelEntry::levelStartPos)
        .field("waves", &LevelEntry::waves)
        .field("hitPointsBetweenWaves", &LevelEntry::hitPointsBetweenWaves)
        .nonNegative()
        .field("levelImg", &LevelEntry::levelImg)
        .field("star", &LevelEntry::star)
        .nonNegative()
        .field("levelReward", &LevelEntry::levelReward)
        .nonNegative()
        .field("levelRestartReward", &LevelEntry::levelRestartReward)
        .nonNegative();
  }

  // Shown on the level's button and given to the controller's record.
  std::string levelName;
  // Path of the object whose pose the player starts at.
  std::string levelStartPos = "levelStartPos";
  std::vector<Wave> waves;
  float hitPointsBetweenWaves = 0.f;
  // Sprite of the level's button; empty: the picture the game draws from the start view.
  std::string levelImg;
  int star = 0;
  int levelReward = 0;
  int levelRestartReward = 10;
};

}  // namespace sl
