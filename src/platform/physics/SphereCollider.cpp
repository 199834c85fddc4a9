#include "platform/physics/SphereCollider.h"

#include <algorithm>
#include <cmath>

namespace sl {

ShapeSpec SphereCollider::shapeSpec(const glm::vec3& scale) const {
  glm::vec3 s = glm::abs(scale);
  return {ShapeKind::Sphere, {std::abs(radius) * std::max({s.x, s.y, s.z}), 0.f, 0.f}};
}

std::optional<CollisionShape> SphereCollider::makeShape(const ShapeSpec& spec) const {
  return CollisionShape::sphere(spec.size.x);
}

}  // namespace sl
