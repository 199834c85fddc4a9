#pragma once
#include <optional>
#include <vector>

#include <glm/vec3.hpp>

namespace sl {

class GameObject;

// Lines of sight through a level's world, as the soldiers' sight rays meet it with no character
// in the way: what the player sees of a soldier, and a soldier of the player.
class LevelSight {
public:
  // The first object between the two points, or none when the line is clear.
  static GameObject* blocker(glm::vec3 from, glm::vec3 to);
  static bool clear(glm::vec3 from, glm::vec3 to) { return blocker(from, to) == nullptr; }

  // How far a player at the start counts as "a few steps": rings of points this far round it.
  static constexpr float kStepRings[] = {1.5f, 3.0f};
  static constexpr int kPointsPerRing = 8;
  // A point is a step away when ground lies this near below the start's feet level, and a
  // standing player could see it from the start.
  static constexpr float kStepDrop = 0.5f;

  // The eyes a player standing at `start`, or a few steps from it, looks from: standing and
  // crouched, the start's own first.
  static std::vector<glm::vec3> playerEyes(glm::vec3 start, float standEye, float crouchEye);
  // Whether there is ground under feet, no farther down than `drop`.
  static std::optional<float> groundBelow(glm::vec3 feet, float drop);
};

}  // namespace sl
