#pragma once
#include <cstdint>
#include <unordered_map>

#include <glm/gtc/quaternion.hpp>
#include <glm/mat4x4.hpp>
#include <glm/vec3.hpp>

namespace sl {

class Transform;

// Where each drawn object stood at the end of the last two simulation steps, so a window that
// draws between steps shows everything part of the way from one to the other instead of
// jumping a whole step at a time.
class PoseHistory {
public:
  // At the end of a step: what was current becomes previous, and `transform` now is current.
  void record(const Transform& transform);
  // After a step's records: objects not recorded in it are forgotten (their transforms may be
  // reused by new objects).
  void endStep();
  void clear() { poses_.clear(); }

  // The world matrix `alpha` of the way from the previous step to the latest (1: the latest);
  // the transform's own matrix when it was not recorded.
  glm::mat4 blend(const Transform& transform, float alpha) const;
  // The same for a position and a rotation (cameras).
  void blend(const Transform& transform, float alpha, glm::vec3& position, glm::quat& rotation) const;

private:
  struct Pose {
    glm::vec3 position{0.f};
    glm::quat rotation{1.f, 0.f, 0.f, 0.f};
  };
  struct Entry {
    Pose previous, current;
    std::uint64_t step = 0;
  };
  const Entry* find(const Transform& transform) const;

  std::unordered_map<const Transform*, Entry> poses_;
  std::uint64_t step_ = 1;
};

}  // namespace sl
