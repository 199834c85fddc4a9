/*
 * Flattens a mesh description into one triangle list, and checks the description when it is
 * loaded. build does no checking of its own and relies on the indices having been checked by read.
 */
#include "platform/physics/MeshGeometry.h"

#include "platform/physics/CollisionShape.h"

#include <string>

namespace sl {

void MeshGeometry::build(std::vector<glm::vec3>& outVertices, std::vector<int>& outIndices) const {
  // Indices are relative to this mesh's own vertices. If the list already holds 4, index 2 is
  // written as 6.
  int base = int(outVertices.size());
  outVertices.insert(outVertices.end(), vertices.begin(), vertices.end());
  for (int i : triangles) outIndices.push_back(base + i);
  for (const MeshBox& box : boxes) {
    // Halves the full edge lengths and drops their signs: a size of (-2, 4, 1) gives half extents
    // (1, 2, 0.5).
    CollisionShape::appendBoxTriangles(box.center, box.rotation, 0.5f * glm::abs(box.size), outVertices, outIndices);
  }
  if (heightGrid) heightGrid->appendTriangles(outVertices, outIndices);
}

void FieldCodec<MeshGeometry>::read(const Json& j, MeshGeometry& v, LoadContext& c) {
  if (!j.is_object()) c.expected("an object", j);
  // Filled aside; v is written only by the move at the end.
  MeshGeometry read;
  typeInfoOf<MeshGeometry>().readObject(&read, j, c);
  if (read.triangles.size() % 3 != 0) {
    LoadContext::Step step(c, "triangles");
    c.fail("expected three indices per triangle, got " + std::to_string(read.triangles.size()));
  }
  for (size_t i = 0; i < read.triangles.size(); ++i) {
    int index = read.triangles[i];
    // The negative test must come first, as the cast would turn -1 into a huge index.
    if (index < 0 || size_t(index) >= read.vertices.size()) {
      LoadContext::Step step(c, "triangles");
      LoadContext::Step at(c, i);
      c.fail("vertex index " + std::to_string(index) + " is outside the " + std::to_string(read.vertices.size()) +
             " vertices");
    }
  }
  if (read.empty()) c.fail("expected at least one triangle, box or height grid");
  v = std::move(read);
}

}  // namespace sl
