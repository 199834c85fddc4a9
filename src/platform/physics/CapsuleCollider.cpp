#include "platform/physics/CapsuleCollider.h"

#include <algorithm>
#include <cmath>

namespace sl {

ShapeSpec CapsuleCollider::shapeSpec(const glm::vec3& scale) const {
  glm::vec3 s = glm::abs(scale);
  float r = std::abs(radius) * std::max(s.x, s.z);
  return {ShapeKind::Capsule, {r, std::max(std::abs(height) * s.y, 2.f * r), 0.f}};
}

std::optional<CollisionShape> CapsuleCollider::makeShape(const ShapeSpec& spec) const {
  return CollisionShape::capsule(spec.size.x, spec.size.y);
}

float CapsuleCollider::worldRadius() const { return shapeSpec(transform().lossyScale()).size.x; }

float CapsuleCollider::worldHeight() const { return shapeSpec(transform().lossyScale()).size.y; }

}  // namespace sl
