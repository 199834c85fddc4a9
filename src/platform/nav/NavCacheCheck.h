#pragma once
#include <DetourNavMesh.h>

#include <cstddef>
#include <string>

#include "platform/nav/NavBakeSettings.h"

namespace sl {

// A cached mesh file is untrusted input: anyone can write one and recompute its checksum, and
// Detour believes every count and index in a tile. These checks stand between the file and
// Detour; each returns empty when the part is sound, else one phrase saying what is wrong.
// They hold the file to what our own bake writes for these settings, with limits far beyond
// any real level.
class NavCacheCheck {
public:
  // Largest coordinate a cached vertex or bound may hold, in world units.
  static constexpr float kMaxCoordinate = 1e7f;
  static constexpr int kMaxTiles = 1 << 14;
  static constexpr int kMaxTileVertices = 0xffff;  // Detour indexes them in 16 bits
  static constexpr int kMaxTileItems = 1 << 20;    // links, detail vertices and triangles, nodes

  // The mesh's parameters, against the settings asking for the mesh and the tile count.
  static std::string params(const dtNavMeshParams& params, const NavBakeSettings& settings, int tileCount);
  // One tile's bytes (4-aligned, as Detour needs them), against the mesh's parameters and the
  // settings. polygons receives the tile's ground polygon count (its off-mesh connections left
  // out) when it passes.
  static std::string tile(const unsigned char* data, std::size_t size, const dtNavMeshParams& params,
                          const NavBakeSettings& settings, int& polygons);
};

}  // namespace sl
