#pragma once
#include <string>
#include <vector>

#include <glm/vec3.hpp>

namespace sl {

class AI;
class GameObject;

// One level of the loaded "GamePlay" as the validator's game checks see it: its record's name
// and objects, every soldier its waves name, and where its findings go. A finding names the
// level and the object, so a designer finds both without reading indexes.
struct LevelUnderCheck {
  struct Soldier {
    GameObject* object = nullptr;
    const AI* ai = nullptr;  // none when the object carries no soldier's agent
    int wave = 0;
  };

  int index = 0;
  std::string name;
  GameObject* levelObj = nullptr;
  GameObject* start = nullptr;  // levelStartPos
  std::vector<Soldier> soldiers;

  // `object`'s path of names from the level object down ("levelObj3/waves1/enemies2"), or from
  // its own root when it lies outside this level.
  static std::string pathOf(const GameObject& object);
  // level 3 "Border Post": levelObj3/waves1/enemies2: what
  std::string finding(const GameObject& object, const std::string& what) const;
  std::string finding(const std::string& what) const;
};

// "(-8.0, 0.0, -4.0)", in the level's own axes, as a designer writes them in its file.
std::string localPoint(const LevelUnderCheck& level, glm::vec3 world);
// "2.5": a distance as a finding shows it.
std::string units(float value);

}  // namespace sl
