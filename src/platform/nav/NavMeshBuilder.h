#pragma once
#include <glm/vec3.hpp>

#include <memory>
#include <string>
#include <vector>

#include "platform/nav/NavBakeSettings.h"
#include "platform/nav/NavMesh.h"

namespace sl {

// A way between two points of the mesh that is not walked on it (a ladder, a stair inside a
// hut), in world space. Agents cross it in a short move of their own.
struct NavBakeLink {
  glm::vec3 start{0.f};
  glm::vec3 end{0.f};
  float radius = 0.6f;  // how near the mesh each end must lie
  bool bothWays = true;
};

// World-space triangles to bake: indices are three per triangle into vertices. Colliders
// append theirs through appendTriangles(vertices, indices).
struct NavBakeInput {
  std::vector<glm::vec3> vertices;
  std::vector<int> indices;
  std::vector<NavBakeLink> links;
};

struct NavBakeResult {
  std::unique_ptr<NavMesh> mesh;  // none when the bake failed or found nothing walkable
  std::string problem;            // the line logged when there is no mesh
  int threads = 0;                // how many threads baked the tiles
};

// Bakes a tiled Detour navigation mesh with Recast. Tiles are independent, so they bake on
// several threads at once and are joined into one mesh at the end.
class NavMeshBuilder {
public:
  NavMeshBuilder(const NavBakeInput& input, const NavBakeSettings& settings);

  // label names what is baked in the log line ("scene \"GamePlay\""). A failure or a mesh
  // with no polygons logs one warning line and returns no mesh. threadCount 0 uses every CPU
  // the process may run on (usableCpuCount).
  // Safe to call on a worker thread.
  NavBakeResult bake(const std::string& label, int threadCount = 0) const;

  // The warning lines a bake logs, logged and returned: a failure naming the reason, and a bake
  // that found nothing walkable.
  static NavBakeResult failed(const std::string& label, const std::string& reason);
  static NavBakeResult empty(const std::string& label);

private:
  const NavBakeInput& input_;
  NavBakeSettings settings_;
};

}  // namespace sl
