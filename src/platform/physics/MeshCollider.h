#pragma once
#include "platform/physics/Collider.h"
#include "platform/physics/MeshGeometry.h"

namespace sl {

// A static triangle mesh from the scene file's geometry, scaled with the object. It never
// becomes a dynamic rigid body. The geometry is read when the body is made (on first enable).
class MeshCollider : public Collider {
public:
  MeshGeometry mesh;

  static void reflect(Reflect<MeshCollider>& r) {
    reflectCollider(r);
    r.field("mesh", &MeshCollider::mesh);
  }

  void appendTriangles(std::vector<glm::vec3>& vertices, std::vector<int>& indices) const override;
  void onEnable() override;

protected:
  ShapeDims shapeDims(const glm::vec3& scale) const override;
  std::optional<CollisionShape> makeShape(const ShapeDims& dims) const override;
};

}  // namespace sl
