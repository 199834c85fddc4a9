#pragma once
#include <DetourAlloc.h>
#include <Recast.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/nav/NavBakeContext.h"
#include "platform/nav/NavBakeSettings.h"
#include "platform/nav/NavMeshBuilder.h"

namespace sl {

// One tile's Detour data, or why it could not be made. An empty tile (no walkable surface)
// has no data and no error.
struct NavTile {
  struct Free {
    void operator()(unsigned char* bytes) const { dtFree(bytes); }
  };
  std::unique_ptr<unsigned char, Free> data;
  int size = 0;
  int polygons = 0;
  std::string error;
};

// Triangles in world space shared by every tile of a bake; areas hold Recast's walkable mark
// per triangle.
struct NavBakeGeometry {
  std::vector<float> vertices;  // x, y, z per vertex
  std::vector<int> triangles;   // three vertex indices per triangle
  std::vector<unsigned char> areas;
  std::vector<NavBakeLink> links;  // each baked into the tile its start lies in
  // The tile grid's first tile on the grid that starts at the world's origin: bmin's x and z lie
  // on that grid, so tiles of separate bakes fit together into one mesh.
  int originTileX = 0;
  int originTileZ = 0;
  float bmin[3] = {};
  float bmax[3] = {};
};

// Runs Recast's pipeline for one tile of a tiled mesh: rasterise, filter, erode, partition,
// trace contours, build polygons and their detail, pack for Detour. Not thread-safe; one
// baker per thread.
class NavTileBaker {
public:
  NavTileBaker(const NavBakeSettings& settings, int tileSizeCells);

  // Recast's voxel, agent, partition and detail values for these settings, without bounds or
  // tiling: every tile starts from them, and so does the benchmarks' single-mesh baseline.
  static rcConfig recastConfig(const NavBakeSettings& settings);

  // triangles: indices (into geometry's triangles, one per triangle) touching this tile.
  NavTile bake(const NavBakeGeometry& geometry, const std::vector<int>& triangles, int tileX, int tileY);

private:
  NavBakeSettings settings_;
  rcConfig base_{};
  NavBakeContext context_;
  std::vector<int> tileTriangles_;
  std::vector<unsigned char> tileAreas_;
};

}  // namespace sl
