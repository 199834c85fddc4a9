#include "platform/physics/MeshCollider.h"

#include "platform/engine/Log.h"

namespace sl {

void MeshCollider::appendTriangles(std::vector<glm::vec3>& vertices, std::vector<int>& indices) const {
  // Straight from the geometry: building the Bullet mesh only to read it back would cost a
  // bounding-volume tree per collider in every navigation bake.
  size_t first = vertices.size();
  mesh.build(vertices, indices);
  glm::vec3 position = worldCenter();
  glm::quat rotation = transform().rotation();
  glm::vec3 scale = transform().lossyScale();
  for (size_t i = first; i < vertices.size(); ++i) vertices[i] = position + rotation * (vertices[i] * scale);
}

void MeshCollider::onEnable() {
  if (mesh.empty()) {
    Log::warning("MeshCollider on \"" + gameObject().name() + "\" has no triangles and collides with nothing");
    return;
  }
  Collider::onEnable();
}

ShapeDims MeshCollider::shapeDims(const glm::vec3& scale) const { return {ShapeKind::Mesh, scale}; }

std::optional<CollisionShape> MeshCollider::makeShape(const ShapeDims& dims) const {
  if (mesh.empty()) return std::nullopt;
  std::vector<glm::vec3> vertices;
  std::vector<int> indices;
  mesh.build(vertices, indices);
  return CollisionShape::mesh(std::move(vertices), std::move(indices), dims.size);
}

}  // namespace sl
