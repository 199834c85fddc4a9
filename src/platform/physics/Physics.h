#pragma once
#include <cstdint>
#include <limits>
#include <optional>
#include <vector>

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

#include "platform/physics/PhysicsLayers.h"
#include "platform/physics/RaycastHit.h"

namespace sl {

class Collider;

// Physics queries against the running engine's world, as game code calls them. See
// PhysicsWorld for what the casts see; ray hits come nearest first.
class Physics {
public:
  static constexpr float kNoLimit = std::numeric_limits<float>::infinity();

  static std::vector<RaycastHit> raycastAll(const glm::vec3& origin, const glm::vec3& direction,
                                            float maxDistance = kNoLimit, std::uint32_t layerMask = kAllLayers);
  // Into `hits`, keeping its storage (see PhysicsWorld).
  static void raycastAll(const glm::vec3& origin, const glm::vec3& direction, float maxDistance,
                         std::uint32_t layerMask, std::vector<RaycastHit>& hits);
  static std::optional<RaycastHit> raycast(const glm::vec3& origin, const glm::vec3& direction,
                                           float maxDistance = kNoLimit, std::uint32_t layerMask = kAllLayers);
  static std::optional<RaycastHit> sphereCast(const glm::vec3& origin, float radius, const glm::vec3& direction,
                                              float maxDistance = kNoLimit, std::uint32_t layerMask = kAllLayers);
  // Colliders touching or inside the box, each once; for trigger volumes.
  static std::vector<Collider*> overlapBox(const glm::vec3& center, const glm::vec3& halfExtents,
                                           const glm::quat& rotation, std::uint32_t layerMask = kAllLayers);
  // Contacts and character moves between the two are skipped while set (casts still see both).
  // Lasts until cleared or either collider is destroyed, through disabling and enabling.
  static void ignoreCollision(Collider& a, Collider& b, bool ignore = true);

  static glm::vec3 gravity();
  static void setGravity(const glm::vec3& gravity);
};

}  // namespace sl
