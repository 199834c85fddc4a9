/*
 * Builds a sphere collider's shape in two steps: radius and scale become one world-size radius,
 * which alone then makes the shape.
 */
#include "platform/physics/SphereCollider.h"

#include <algorithm>
#include <cmath>

namespace sl {

ShapeDims SphereCollider::shapeDims(const glm::vec3& scale) const {
  glm::vec3 s = glm::abs(scale);
  // Radius 0.5 under scale (1, -3, 2) gives 1.5.
  return {ShapeKind::Sphere, {std::abs(radius) * std::max({s.x, s.y, s.z}), 0.f, 0.f}};
}

std::optional<CollisionShape> SphereCollider::makeShape(const ShapeDims& dims) const {
  return CollisionShape::sphere(dims.size.x);
}

}  // namespace sl
