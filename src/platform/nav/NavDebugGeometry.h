#pragma once
#include <glm/vec3.hpp>

#include <vector>

namespace sl {

// A navigation mesh as plain lines and triangles in world space, for a debug view to draw.
struct NavDebugGeometry {
  std::vector<glm::vec3> triangles;     // three corners per walkable surface triangle
  std::vector<glm::vec3> edges;         // two ends per inner polygon edge
  std::vector<glm::vec3> outlineEdges;  // two ends per edge on the mesh's border
};

}  // namespace sl
