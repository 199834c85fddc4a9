#include <gtest/gtest.h>

#include <glm/geometric.hpp>

#include "platform/engine/HeightGrid.h"
#include "platform/render/Primitives.h"

namespace sl {
namespace {

// A slope rising 2 per cell towards +x: the drawn surface faces up and its light leans downhill.
TEST(HeightGridMesh, SurfaceFacesUpWithNormalsAcrossTheSlope) {
  HeightGrid grid;
  grid.columns = 3;
  grid.rows = 2;
  grid.cellSize = 2.f;
  grid.heights = {0, 2, 4, 0, 2, 4};
  MeshData mesh = Primitives::heightGrid(grid);
  ASSERT_EQ(mesh.vertices.size(), 6u);
  ASSERT_EQ(mesh.indices.size(), 2u * 2u * 3u);
  EXPECT_EQ(mesh.vertices[5].position, glm::vec3(2.f, 4.f, 1.f));
  for (const Vertex& v : mesh.vertices)
    EXPECT_NEAR(glm::dot(v.normal, glm::normalize(glm::vec3(-1, 1, 0))), 1.f, 1e-5f);
  for (size_t i = 0; i < mesh.indices.size(); i += 3) {
    const glm::vec3 a = mesh.vertices[mesh.indices[i]].position;
    const glm::vec3 b = mesh.vertices[mesh.indices[i + 1]].position;
    const glm::vec3 c = mesh.vertices[mesh.indices[i + 2]].position;
    // Left-handed: a triangle seen from above runs counter-clockwise when cross points down.
    EXPECT_LT(glm::cross(b - a, c - a).y, 0.f) << "triangle " << i / 3;
  }
}

}  // namespace
}  // namespace sl
