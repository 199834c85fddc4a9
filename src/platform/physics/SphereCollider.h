#pragma once
#include "platform/physics/Collider.h"

namespace sl {

// A sphere, scaled by the object's largest scale axis.
class SphereCollider : public Collider {
public:
  float radius = 0.5f;

  static void reflect(Reflect<SphereCollider>& r) {
    reflectCollider(r);
    r.field("radius", &SphereCollider::radius).worldSized();
  }

protected:
  ShapeDims shapeDims(const glm::vec3& scale) const override;
  std::optional<CollisionShape> makeShape(const ShapeDims& dims) const override;
};

}  // namespace sl
