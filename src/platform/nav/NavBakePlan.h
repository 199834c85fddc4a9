#pragma once
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/nav/NavBakeSettings.h"
#include "platform/nav/NavMesh.h"
#include "platform/nav/NavTileBaker.h"

namespace sl {

struct NavBakeInput;

// One bake's checked geometry cut into tiles: which triangles touch each tile. Tiles bake
// independently of each other (NavTileBaker), in any order and on any thread, and always to the
// same bytes; assemble joins any set of baked tiles into one Detour mesh.
struct NavBakePlan {
  // Tile edge in cells; 64 cells of 0.3 units keeps tiles small enough to share out evenly.
  static constexpr int kTileSizeCells = 64;

  NavBakeSettings settings;
  NavBakeGeometry geometry;
  int width = 0;                            // tiles along x
  int height = 0;                           // tiles along z
  std::vector<std::vector<int>> triangles;  // per tile, row-major: indices into the geometry's triangles

  // Empty when the input's indices, points and links are sound; else what is wrong with them.
  static std::string check(const NavBakeInput& input);
  // Empty when the input is sound (plan is then filled in); else what is wrong with it.
  static std::string make(const NavBakeInput& input, const NavBakeSettings& settings, NavBakePlan& plan);

  int tileCount() const { return static_cast<int>(triangles.size()); }
  std::string tileName(int tile) const;
};

// What joining baked tiles gave: a mesh, or the reason there is none (empty when nothing in the
// tiles was walkable).
struct NavAssembly {
  std::unique_ptr<NavMesh> mesh;
  std::string problem;
};

// Joins the given tiles of the plan (indices into `baked`, which holds one entry per tile of the
// plan) into one mesh, copying their bytes so the same tiles may go into several meshes. The
// first failed tile, if any, is the problem.
NavAssembly assembleNavMesh(const NavBakePlan& plan, const std::vector<NavTile>& baked, const std::vector<int>& tiles);

// One mesh holding copies of the tiles of several (their tiles on the world's grid, none in
// the same place), in the order given; the meshes are left as they are.
NavAssembly joinNavMeshes(const std::vector<const NavMesh*>& meshes);

}  // namespace sl
