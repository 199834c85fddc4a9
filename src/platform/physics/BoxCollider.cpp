#include "platform/physics/BoxCollider.h"

namespace sl {

ShapeSpec BoxCollider::shapeSpec(const glm::vec3& scale) const {
  return {ShapeKind::Box, 0.5f * glm::abs(size * scale)};
}

std::optional<CollisionShape> BoxCollider::makeShape(const ShapeSpec& spec) const {
  return CollisionShape::box(spec.size);
}

}  // namespace sl
