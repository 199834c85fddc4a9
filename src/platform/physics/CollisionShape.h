#pragma once
#include <memory>
#include <vector>

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

class btCollisionShape;

namespace sl {

enum class ShapeKind { Box, Sphere, Capsule, Mesh };

// A collision shape in world units, owning its Bullet shape. Primitives carry their final (scaled)
// sizes; a mesh keeps its vertices as given and applies its scale through Bullet's local scaling.
class CollisionShape {
public:
  static CollisionShape box(glm::vec3 halfExtents);
  static CollisionShape sphere(float radius);
  // Stands along the local y axis. height is the total height, caps included, as a designer
  // reads it; a height below 2 x radius makes a sphere.
  static CollisionShape capsule(float radius, float height);
  // Three vertex indices per triangle. Needs at least one triangle and indices within range.
  static CollisionShape mesh(std::vector<glm::vec3> vertices, std::vector<int> indices,
                             glm::vec3 scale = glm::vec3(1.f));

  CollisionShape(CollisionShape&&) noexcept;
  CollisionShape& operator=(CollisionShape&&) noexcept;
  ~CollisionShape();

  ShapeKind kind() const { return kind_; }
  glm::vec3 halfExtents() const { return halfExtents_; }  // box
  float radius() const { return radius_; }                // sphere, capsule
  float height() const { return height_; }                // capsule, total
  glm::vec3 meshScale() const { return meshScale_; }      // mesh

  // The shape's surface as world-space triangles, for navigation baking. Round shapes come out
  // as coarse polyhedra.
  void appendTriangles(const glm::vec3& position, const glm::quat& rotation, std::vector<glm::vec3>& vertices,
                       std::vector<int>& indices) const;
  // Wire-frame outline as pairs of world-space points, for debug drawing.
  void appendWireLines(const glm::vec3& position, const glm::quat& rotation, std::vector<glm::vec3>& lines) const;

  btCollisionShape* bullet() const { return shape_.get(); }

  // The 12 triangles of a box, wound outward (walkable tops face up), appended.
  static void appendBoxTriangles(const glm::vec3& center, const glm::quat& rotation, const glm::vec3& halfExtents,
                                 std::vector<glm::vec3>& vertices, std::vector<int>& indices);

private:
  struct MeshData;
  CollisionShape();

  ShapeKind kind_ = ShapeKind::Box;
  glm::vec3 halfExtents_{0.5f};
  float radius_ = 0.5f;
  float height_ = 0.f;
  glm::vec3 meshScale_{1.f};
  std::unique_ptr<MeshData> mesh_;  // declared before shape_: the Bullet mesh points into it
  std::unique_ptr<btCollisionShape> shape_;
};

}  // namespace sl
