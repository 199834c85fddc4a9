#pragma once
#include "platform/physics/Collider.h"

namespace sl {

// A capsule standing along the object's y axis. `height` is the total height, caps included;
// the object's y scale stretches it and the larger of its x and z scales widens it.
class CapsuleCollider : public Collider {
public:
  float radius = 0.5f;
  float height = 2.f;

  static void reflect(Reflect<CapsuleCollider>& r) {
    reflectCollider(r);
    r.field("radius", &CapsuleCollider::radius).worldSized().field("height", &CapsuleCollider::height).worldSized();
  }

  // Radius and total height in world units, as the shape has them.
  float worldRadius() const;
  float worldHeight() const;

protected:
  ShapeDims shapeDims(const glm::vec3& scale) const override;
  std::optional<CollisionShape> makeShape(const ShapeDims& dims) const override;
};

}  // namespace sl
