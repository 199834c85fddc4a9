#pragma once
#include "platform/physics/Collider.h"

namespace sl {

// A box of `size` (full edge lengths) in the object's axes, scaled with the object.
class BoxCollider : public Collider {
public:
  glm::vec3 size{1.f};

  static void reflect(Reflect<BoxCollider>& r) {
    reflectCollider(r);
    r.field("size", &BoxCollider::size);
  }

protected:
  ShapeDims shapeDims(const glm::vec3& scale) const override;
  std::optional<CollisionShape> makeShape(const ShapeDims& dims) const override;
};

}  // namespace sl
