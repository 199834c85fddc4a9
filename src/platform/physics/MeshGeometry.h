#pragma once
#include <vector>

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

#include "platform/engine/HeightGrid.h"
#include "platform/engine/Reflect.h"

namespace sl {

// One box of a mesh collider's geometry, in the object's axes.
struct MeshBox {
  glm::vec3 center{0.f};
  glm::vec3 size{1.f};  // full edge lengths
  glm::quat rotation{1.f, 0.f, 0.f, 0.f};

  static void reflect(Reflect<MeshBox>& r) {
    r.field("center", &MeshBox::center).field("size", &MeshBox::size).field("rotation", &MeshBox::rotation);
  }
};

// The triangles of a static mesh collider as a scene file gives them, in the object's axes:
// inline vertices with three indices per triangle, boxes (each adds its 12 triangles) and a
// terrain's height grid (a HeightGrid asset, by name).
//   "mesh": {"vertices": [[0,0,0], [10,0,0], [0,0,10]], "triangles": [0, 1, 2],
//            "boxes": [{"center": [0, 1, 5], "size": [10, 2, 0.5], "rotation": [0, 45, 0]}],
//            "heightGrid": "QuarryGround"}
struct MeshGeometry {
  std::vector<glm::vec3> vertices;
  std::vector<int> triangles;
  std::vector<MeshBox> boxes;
  std::shared_ptr<HeightGrid> heightGrid;

  static void reflect(Reflect<MeshGeometry>& r) {
    r.field("vertices", &MeshGeometry::vertices)
        .field("triangles", &MeshGeometry::triangles)
        .field("boxes", &MeshGeometry::boxes)
        .field("heightGrid", &MeshGeometry::heightGrid);
  }

  bool empty() const { return triangles.empty() && boxes.empty() && !heightGrid; }
  // Every triangle, inline ones first, then boxes, then the grid, appended in the object's axes.
  void build(std::vector<glm::vec3>& outVertices, std::vector<int>& outIndices) const;
};

// Read as a record, then checked: whole triangles, indices within the vertex list.
template <>
struct FieldCodec<MeshGeometry> {
  static void read(const Json& j, MeshGeometry& v, LoadContext& c);
  static Json write(const MeshGeometry& v) { return typeInfoOf<MeshGeometry>().writeObject(&v); }
};

}  // namespace sl
