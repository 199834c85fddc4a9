/*
 * Works out a capsule's world size from its object's scale, with shapeDims as the single source
 * for the shape and the getters.
 */
#include "platform/physics/CapsuleCollider.h"

#include <algorithm>
#include <cmath>

namespace sl {

ShapeDims CapsuleCollider::shapeDims(const glm::vec3& scale) const {
  glm::vec3 s = glm::abs(scale);
  float r = std::abs(radius) * std::max(s.x, s.z);
  // Height is at least two radii, which makes a sphere: radius 0.5 and height 2 at scale (3, 1, 1)
  // give 1.5 and 3.
  return {ShapeKind::Capsule, {r, std::max(std::abs(height) * s.y, 2.f * r), 0.f}};
}

std::optional<CollisionShape> CapsuleCollider::makeShape(const ShapeDims& dims) const {
  return CollisionShape::capsule(dims.size.x, dims.size.y);
}

float CapsuleCollider::worldRadius() const { return shapeDims(transform().lossyScale()).size.x; }

float CapsuleCollider::worldHeight() const { return shapeDims(transform().lossyScale()).size.y; }

}  // namespace sl
