/*
 * Supplies a box's half extents in world units: an edge of 2 at scale -3 gives 3.
 */
#include "platform/physics/BoxCollider.h"

namespace sl {

ShapeDims BoxCollider::shapeDims(const glm::vec3& scale) const {
  return {ShapeKind::Box, 0.5f * glm::abs(size * scale)};
}

std::optional<CollisionShape> BoxCollider::makeShape(const ShapeDims& dims) const {
  return CollisionShape::box(dims.size);
}

}  // namespace sl
