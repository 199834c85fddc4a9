/*
 * Turns a bake's triangles into a plan of tiles, then turns baked tiles into a Detour mesh. Making
 * a plan checks the input, copies it flat, marks what is walkable, snaps the bounds to the world's
 * tile grid and lists the triangles each tile needs. Assembly first surveys the baked tiles for
 * errors and sizes, then adds a copy of each one that holds data; joining finished meshes follows
 * the same two passes. Both test the id bits before a mesh is allocated. Problems come back as
 * text, empty when there are none.
 */
#include "platform/nav/NavBakePlan.h"

#include <DetourAlloc.h>
#include <DetourCommon.h>
#include <DetourNavMesh.h>
#include <Recast.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <sstream>

#include "platform/math/Slot.h"
#include "platform/nav/DetourStatusText.h"
#include "platform/nav/NavCacheCheck.h"
#include "platform/nav/NavMeshBuilder.h"

namespace sl {
namespace {

// Detour packs salt, tile and polygon indices into one reference; the salt needs its share.
constexpr int kRefBits = static_cast<int>(sizeof(dtPolyRef) * 8);
// What is left for the salt is 64 - 48 = 16 bits in a 64-bit reference and 32 - 22 = 10 in a
// 32-bit one.
constexpr int kTileAndPolyBits = kRefBits == 64 ? 48 : 22;

// Bits needed to number `count` things: round up to a power of two, then take its exponent. 5
// rounds to 8 and gives 3; 1 gives 0, and a count of 0 is treated as 1.
int bitsFor(int count) { return static_cast<int>(dtIlog2(dtNextPow2(static_cast<unsigned int>(std::max(count, 1))))); }

// Empty when the input is sound; else what is wrong with it.
std::string prepareGeometry(const NavBakeInput& input, const NavBakeSettings& settings, NavBakeGeometry& geometry) {
  // Must come first: the steps below follow the indices into the vertex array and cast coordinates
  // to int tile numbers.
  if (std::string error = NavBakePlan::check(input); !error.empty()) return error;
  const int vertexCount = static_cast<int>(input.vertices.size());
  geometry.vertices.reserve(input.vertices.size() * 3);
  for (size_t i = 0; i < input.vertices.size(); ++i) {
    const glm::vec3& v = input.vertices[i];
    geometry.vertices.insert(geometry.vertices.end(), {v.x, v.y, v.z});
  }
  geometry.triangles = input.indices;
  geometry.links = input.links;
  const int triangleCount = static_cast<int>(geometry.triangles.size() / 3);
  // Every triangle starts unwalkable. The marking call only raises those whose normal points up
  // steeply enough for maxSlope, so steep and downward-facing ones keep RC_NULL_AREA.
  geometry.areas.assign(static_cast<size_t>(triangleCount), RC_NULL_AREA);
  rcContext quiet(false);
  rcMarkWalkableTriangles(&quiet, settings.maxSlope, geometry.vertices.data(), vertexCount, geometry.triangles.data(),
                          triangleCount, geometry.areas.data());
  rcCalcBounds(geometry.vertices.data(), vertexCount, geometry.bmin, geometry.bmax);
  // The bake starts on the world's tile grid (and its voxel heights), so its tiles never depend
  // on geometry elsewhere and separate bakes (a level each) join into one mesh.
  const float tileWorld = NavBakePlan::kTileSizeCells * settings.cellSize;
  // floor, not a cast, so that places below the origin go to the lower tile. With 0.3 cells a tile
  // is 19.2 units: a lowest x of -5 gives tile -1, and the bounds then start at -19.2.
  const glm::vec3& origin = settings.gridOrigin;
  geometry.originTileX = static_cast<int>(std::floor((geometry.bmin[0] - origin.x) / tileWorld));
  geometry.originTileZ = static_cast<int>(std::floor((geometry.bmin[2] - origin.z) / tileWorld));
  geometry.bmin[0] = origin.x + static_cast<float>(geometry.originTileX) * tileWorld;
  geometry.bmin[2] = origin.z + static_cast<float>(geometry.originTileZ) * tileWorld;
  // A cell of room below the lowest floor for the detail mesh, counted from the grid's height
  // (down by whole cells only when something lies lower); above the highest, the agent's
  // clearance.
  const float floorRoom = geometry.bmin[1] - settings.cellHeight;
  // With the default origin -0.1 and cell height 0.2, a lowest floor at 0.3 leaves room down to
  // 0.1, so the bake starts at -0.1. A lowest floor at -1 needs room down to -1.2: 1.1 / 0.2 = 5.5
  // rounds up to 6 cells, and the bake starts at -1.3.
  geometry.bmin[1] = floorRoom >= origin.y
                         ? origin.y
                         : origin.y - std::ceil((origin.y - floorRoom) / settings.cellHeight) * settings.cellHeight;
  geometry.bmax[1] += settings.agentHeight;
  return {};
}

// Each triangle goes to every tile whose bordered box its bounds touch.
void binTriangles(NavBakePlan& plan) {
  const NavBakeSettings& settings = plan.settings;
  const NavBakeGeometry& geometry = plan.geometry;
  const int tileCells = NavBakePlan::kTileSizeCells;
  // The border is the agent radius in whole cells plus three: ceil(0.5 / 0.3) + 3 = 5 cells, or
  // 1.5 units, at the defaults. Without it a wall just past a tile's edge would be missing from
  // that tile's list, though it narrows the walkable ground inside.
  const int borderCells = static_cast<int>(std::ceil(settings.agentRadius / settings.cellSize)) + 3;
  const float tileWorld = tileCells * settings.cellSize;
  const float border = static_cast<float>(borderCells) * settings.cellSize;
  int gridWidth = 0;
  int gridHeight = 0;
  rcCalcGridSize(geometry.bmin, geometry.bmax, settings.cellSize, &gridWidth, &gridHeight);

  // Rounds up so a partly filled last tile still counts: 64 cells make one tile, 65 make two. The
  // max keeps at least one tile on each axis for flat or tiny input.
  plan.width = std::max(1, (gridWidth + tileCells - 1) / tileCells);
  plan.height = std::max(1, (gridHeight + tileCells - 1) / tileCells);
  // The product is taken in 64 bits because two large int counts could overflow. Returning here
  // leaves `triangles` empty, which is how make learns of the refusal; width and height stay set
  // for its message.
  if (std::int64_t(plan.width) * plan.height > NavCacheCheck::kMaxTiles) return;  // refused by make
  plan.triangles.assign(static_cast<size_t>(plan.width) * static_cast<size_t>(plan.height), {});

  // Tile column or row of a world coordinate, counted from this bake's first tile. It measures
  // from the world's grid origin, so separate bakes put the same coordinate in the same world
  // tile. The clamp is needed because the border reaches past the outermost tiles.
  auto tileOf = [&](float world, float gridOrigin, int originTile, int count) {
    const int tile = static_cast<int>(std::floor((world - gridOrigin) / tileWorld)) - originTile;
    return std::clamp(tile, 0, count - 1);
  };
  const int triangleCount = static_cast<int>(geometry.triangles.size() / 3);
  for (int t = 0; t < triangleCount; ++t) {
    // Bounds on the ground plane only: slot 0 is x and slot 1 is z. Height plays no part, since a
    // tile spans the full height of the bake.
    float lo[2] = {INFINITY, INFINITY};
    float hi[2] = {-INFINITY, -INFINITY};
    for (int k = 0; k < 3; ++k) {
      const float* v = &geometry.vertices[slot(geometry.triangles[slot(t * 3 + k)] * 3)];
      lo[0] = std::min(lo[0], v[0]);
      hi[0] = std::max(hi[0], v[0]);
      lo[1] = std::min(lo[1], v[2]);
      hi[1] = std::max(hi[1], v[2]);
    }
    const float originX = settings.gridOrigin.x, originZ = settings.gridOrigin.z;
    // Widening the triangle by the border is the same test as widening each tile. With 19.2-unit
    // tiles and a 1.5 border, a triangle from x = 18 to 19 reaches 16.5 to 20.5 and so goes to
    // tiles 0 and 1.
    const int x0 = tileOf(lo[0] - border, originX, geometry.originTileX, plan.width);
    const int x1 = tileOf(hi[0] + border, originX, geometry.originTileX, plan.width);
    const int z0 = tileOf(lo[1] - border, originZ, geometry.originTileZ, plan.height);
    const int z1 = tileOf(hi[1] + border, originZ, geometry.originTileZ, plan.height);
    // Triangles are visited in input order, so each tile's list is ascending; that fixed order
    // helps a tile bake to the same bytes each time.
    for (int z = z0; z <= z1; ++z) {
      for (int x = x0; x <= x1; ++x) plan.triangles[slot(z * plan.width + x)].push_back(t);
    }
  }
}

}  // namespace

// Stops at the first fault, going through the indices, then the vertices, then the links, and
// names the offending entry by its position in the input.
std::string NavBakePlan::check(const NavBakeInput& input) {
  if (input.indices.size() % 3 != 0) {
    return std::to_string(input.indices.size()) + " triangle indices, not a multiple of 3";
  }
  const int vertexCount = static_cast<int>(input.vertices.size());
  for (size_t i = 0; i < input.indices.size(); ++i) {
    if (input.indices[i] < 0 || input.indices[i] >= vertexCount) {
      return "triangle index " + std::to_string(i) + " is " + std::to_string(input.indices[i]) + ", outside the " +
             std::to_string(vertexCount) + " vertices";
    }
  }
  for (size_t i = 0; i < input.vertices.size(); ++i) {
    const glm::vec3& v = input.vertices[i];
    // Tested before the range below, because NaN compares false with everything and would pass a
    // plain "greater than" test.
    if (!std::isfinite(v.x) || !std::isfinite(v.y) || !std::isfinite(v.z)) {
      return "vertex " + std::to_string(i) + " is not a finite point";
    }
    // Beyond this the voxel and tile arithmetic leaves an int.
    if (std::max({std::abs(v.x), std::abs(v.y), std::abs(v.z)}) > NavCacheCheck::kMaxCoordinate) {
      return "vertex " + std::to_string(i) + " lies beyond " + std::to_string(int(NavCacheCheck::kMaxCoordinate)) +
             " units";
    }
  }
  for (size_t i = 0; i < input.links.size(); ++i) {
    const NavBakeLink& link = input.links[i];
    // One sum covers all six coordinates: a NaN or infinity in any of them leaves the sum
    // non-finite, even when opposite infinities meet. The radius test is written as a negation so
    // that NaN is refused along with zero and negative values.
    if (!std::isfinite(link.start.x + link.start.y + link.start.z + link.end.x + link.end.y + link.end.z) ||
        !(link.radius > 0.f))
      return "link " + std::to_string(i) + " has no finite ends or no radius";
  }
  return {};
}

// The settings go in first because binTriangles reads them from the plan. On an error the plan is
// left partly filled, so it is usable only when the returned text is empty.
std::string NavBakePlan::make(const NavBakeInput& input, const NavBakeSettings& settings, NavBakePlan& plan) {
  plan.settings = settings;
  if (std::string error = prepareGeometry(input, settings, plan.geometry); !error.empty()) return error;
  binTriangles(plan);
  // binTriangles otherwise makes at least one tile, even if that tile's list is empty, so no tiles
  // at all can only mean the grid passed the limit.
  if (plan.triangles.empty()) {
    return "the walkable geometry spans " + std::to_string(plan.width) + " x " + std::to_string(plan.height) +
           " tiles, more than " + std::to_string(NavCacheCheck::kMaxTiles);
  }
  return {};
}

// Names the tile by its place on the world's grid, not its index in the plan. With width 4 and
// first tile (-2, 3), index 6 is column 2, row 1, and reads "tile (0, 4)".
std::string NavBakePlan::tileName(int tile) const {
  return "tile (" + std::to_string(geometry.originTileX + tile % width) + ", " +
         std::to_string(geometry.originTileZ + tile / width) + ")";
}

// The first pass only counts, because Detour must be told its limits before a tile is added; the
// second copies. An entry with neither error nor data is a tile with nothing to walk on, and both
// passes skip it.
NavAssembly assembleNavMesh(const NavBakePlan& plan, const std::vector<NavTile>& baked, const std::vector<int>& tiles) {
  NavAssembly result;
  int failedTiles = 0;
  int bakedTiles = 0;
  int maxTilePolygons = 0;
  int polygons = 0;
  for (int i : tiles) {
    const NavTile& tile = baked[static_cast<size_t>(i)];
    if (!tile.error.empty()) {
      if (failedTiles++ == 0) result.problem = plan.tileName(i) + ": " + tile.error;
    } else if (tile.data) {
      ++bakedTiles;
      polygons += tile.polygons;
      // Detour numbers a tile's off-mesh connections after its ground polygons: both need ids.
      const int tilePolygons = reinterpret_cast<const dtMeshHeader*>(tile.data.get())->polyCount;
      maxTilePolygons = std::max(maxTilePolygons, tilePolygons);
    }
  }
  if (failedTiles > 1) result.problem += " (and " + std::to_string(failedTiles - 1) + " more tiles failed)";
  // A single failed tile fails the whole mesh rather than leaving a hole in it. With no failures
  // and no baked tiles, the result has neither mesh nor problem.
  if (failedTiles > 0 || bakedTiles == 0) return result;

  // In a 32-bit reference 1000 tiles take 10 bits and 300 polygons take 9, and 19 fits in 22. 5000
  // tiles of 1024 polygons take 13 + 10 = 23 and are refused.
  if (bitsFor(bakedTiles) + bitsFor(maxTilePolygons) > kTileAndPolyBits) {
    std::ostringstream text;
    text << "too large for one navigation mesh: " << bakedTiles << " tiles of up to " << maxTilePolygons << " polygons";
    result.problem = text.str();
    return result;
  }

  NavMesh::DetourPtr mesh(dtAllocNavMesh());
  if (!mesh) {
    result.problem = "dtAllocNavMesh: out of memory";
    return result;
  }
  dtNavMeshParams params{};
  // Tiles are placed on the world's grid (see NavBakeGeometry::originTileX).
  params.orig[0] = plan.settings.gridOrigin.x;
  params.orig[1] = plan.settings.gridOrigin.y;
  params.orig[2] = plan.settings.gridOrigin.z;
  params.tileWidth = NavBakePlan::kTileSizeCells * plan.settings.cellSize;
  params.tileHeight = NavBakePlan::kTileSizeCells * plan.settings.cellSize;
  // Exactly as many slots as tiles to add, so the finished mesh has no room for more. The polygon
  // limit is rounded up to a power of two: 300 becomes 512.
  params.maxTiles = bakedTiles;
  params.maxPolys = 1 << bitsFor(maxTilePolygons);
  if (dtStatus status = mesh->init(&params); dtStatusFailed(status)) {
    result.problem = "dtNavMesh::init: " + detourStatusText(status);
    return result;
  }
  for (int i : tiles) {
    const NavTile& tile = baked[static_cast<size_t>(i)];
    if (!tile.data) continue;
    // Detour writes the tile's links into its bytes, so each mesh takes a copy of its own.
    auto* data = static_cast<unsigned char*>(dtAlloc(static_cast<size_t>(tile.size), DT_ALLOC_PERM));
    if (!data) {
      result.problem = "dtAlloc: out of memory for " + plan.tileName(i);
      return result;
    }
    std::memcpy(data, tile.data.get(), static_cast<size_t>(tile.size));
    const dtStatus status = mesh->addTile(data, tile.size, DT_TILE_FREE_DATA, 0, nullptr);
    if (dtStatusFailed(status)) {
      // The mesh owns the bytes only once addTile succeeds, so a refused copy is released here.
      dtFree(data);
      result.problem = "dtNavMesh::addTile for " + plan.tileName(i) + ": " + detourStatusText(status);
      return result;
    }
  }
  result.mesh = std::make_unique<NavMesh>(std::move(mesh), plan.settings, polygons);
  return result;
}

// Gathers the occupied tile slots of all the meshes, then adds copies to a new mesh sized for
// them. The pointers must not be null, and the source meshes must stay alive throughout, since the
// gathered tiles point into them.
NavAssembly joinNavMeshes(const std::vector<const NavMesh*>& meshes) {
  NavAssembly result;
  std::vector<const dtMeshTile*> tiles;
  int polygons = 0;
  int maxTilePolygons = 0;
  for (const NavMesh* mesh : meshes) {
    const dtNavMesh& detour = mesh->detour();
    // getMaxTiles is the number of slots, not of tiles in use, so slots without header or data are
    // passed over.
    for (int i = 0; i < detour.getMaxTiles(); ++i)
      if (const dtMeshTile* tile = detour.getTile(i); tile && tile->header && tile->data) {
        tiles.push_back(tile);
        maxTilePolygons = std::max(maxTilePolygons, tile->header->polyCount);
      }
    polygons += mesh->polygonCount();
  }
  // Also covers an empty list of meshes, which keeps the front() calls below valid.
  if (tiles.empty()) return result;
  const int tileCount = static_cast<int>(tiles.size());
  if (bitsFor(tileCount) + bitsFor(maxTilePolygons) > kTileAndPolyBits) {
    result.problem = "too large for one navigation mesh: " + std::to_string(tileCount) + " tiles of up to " +
                     std::to_string(maxTilePolygons) + " polygons";
    return result;
  }
  NavMesh::DetourPtr joined(dtAllocNavMesh());
  if (!joined) {
    result.problem = "dtAllocNavMesh: out of memory";
    return result;
  }
  // Origin and tile size come from the first mesh and stand for all of them, as do its settings at
  // the end. The meshes must therefore share both; only the two limits are set anew.
  dtNavMeshParams params = *meshes.front()->detour().getParams();
  params.maxTiles = tileCount;
  params.maxPolys = 1 << bitsFor(maxTilePolygons);
  if (dtStatus status = joined->init(&params); dtStatusFailed(status)) {
    result.problem = "dtNavMesh::init: " + detourStatusText(status);
    return result;
  }
  for (const dtMeshTile* tile : tiles) {
    // Detour rebuilds a tile's links when it is added, in the copy it then owns.
    auto* data = static_cast<unsigned char*>(dtAlloc(static_cast<size_t>(tile->dataSize), DT_ALLOC_PERM));
    if (!data) {
      result.problem = "dtAlloc: out of memory";
      return result;
    }
    std::memcpy(data, tile->data, static_cast<size_t>(tile->dataSize));
    // Detour refuses a tile whose grid place is already taken, so two meshes that overlap there
    // end in this error instead of one hiding the other.
    if (dtStatus status = joined->addTile(data, tile->dataSize, DT_TILE_FREE_DATA, 0, nullptr);
        dtStatusFailed(status)) {
      dtFree(data);
      result.problem = "dtNavMesh::addTile for tile (" + std::to_string(tile->header->x) + ", " +
                       std::to_string(tile->header->y) + "): " + detourStatusText(status);
      return result;
    }
  }
  result.mesh = std::make_unique<NavMesh>(std::move(joined), meshes.front()->settings(), polygons);
  return result;
}

}  // namespace sl
