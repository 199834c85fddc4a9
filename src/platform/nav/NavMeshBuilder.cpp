#include "platform/nav/NavMeshBuilder.h"

#include <DetourCommon.h>
#include <DetourNavMesh.h>
#include <Recast.h>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstdint>
#include <sstream>
#include <thread>

#include "platform/engine/Log.h"
#include "platform/nav/DetourStatusText.h"
#include "platform/nav/NavCacheCheck.h"
#include "platform/nav/NavTileBaker.h"

namespace sl {
namespace {

// Detour packs salt, tile and polygon indices into one reference; the salt needs its share.
constexpr int kRefBits = static_cast<int>(sizeof(dtPolyRef) * 8);
constexpr int kTileAndPolyBits = kRefBits == 64 ? 48 : 22;

int bitsFor(int count) {
  return static_cast<int>(dtIlog2(dtNextPow2(static_cast<unsigned int>(std::max(count, 1)))));
}

// Empty when the input is sound; else what is wrong with it.
std::string prepareGeometry(const NavBakeInput& input, const NavBakeSettings& settings,
                            NavBakeGeometry& geometry) {
  if (input.indices.size() % 3 != 0) {
    return std::to_string(input.indices.size()) + " triangle indices, not a multiple of 3";
  }
  const int vertexCount = static_cast<int>(input.vertices.size());
  for (size_t i = 0; i < input.indices.size(); ++i) {
    if (input.indices[i] < 0 || input.indices[i] >= vertexCount) {
      return "triangle index " + std::to_string(i) + " is " + std::to_string(input.indices[i]) +
             ", outside the " + std::to_string(vertexCount) + " vertices";
    }
  }
  geometry.vertices.reserve(input.vertices.size() * 3);
  for (size_t i = 0; i < input.vertices.size(); ++i) {
    const glm::vec3& v = input.vertices[i];
    if (!std::isfinite(v.x) || !std::isfinite(v.y) || !std::isfinite(v.z)) {
      return "vertex " + std::to_string(i) + " is not a finite point";
    }
    // Beyond this the voxel and tile arithmetic leaves an int.
    if (std::max({std::abs(v.x), std::abs(v.y), std::abs(v.z)}) > NavCacheCheck::kMaxCoordinate) {
      return "vertex " + std::to_string(i) + " lies beyond " + std::to_string(int(NavCacheCheck::kMaxCoordinate)) +
             " units";
    }
    geometry.vertices.insert(geometry.vertices.end(), {v.x, v.y, v.z});
  }
  geometry.triangles = input.indices;
  for (size_t i = 0; i < input.links.size(); ++i) {
    const NavBakeLink& link = input.links[i];
    if (!std::isfinite(link.start.x + link.start.y + link.start.z + link.end.x + link.end.y + link.end.z) ||
        !(link.radius > 0.f))
      return "link " + std::to_string(i) + " has no finite ends or no radius";
  }
  geometry.links = input.links;
  const int triangleCount = static_cast<int>(geometry.triangles.size() / 3);
  geometry.areas.assign(static_cast<size_t>(triangleCount), RC_NULL_AREA);
  rcContext quiet(false);
  rcMarkWalkableTriangles(&quiet, settings.maxSlope, geometry.vertices.data(), vertexCount,
                          geometry.triangles.data(), triangleCount, geometry.areas.data());
  rcCalcBounds(geometry.vertices.data(), vertexCount, geometry.bmin, geometry.bmax);
  // Room above the highest floor for the detail mesh and the agent's clearance.
  geometry.bmin[1] -= settings.cellHeight;
  geometry.bmax[1] += settings.agentHeight;
  return {};
}

struct TileGrid {
  int width = 0;
  int height = 0;
  std::vector<std::vector<int>> triangles;  // per tile, row-major
};

// Each triangle goes to every tile whose bordered box its bounds touch.
TileGrid binTriangles(const NavBakeGeometry& geometry, const NavBakeSettings& settings) {
  const int borderCells = static_cast<int>(std::ceil(settings.agentRadius / settings.cellSize)) + 3;
  const float tileWorld = NavMeshBuilder::kTileSizeCells * settings.cellSize;
  const float border = static_cast<float>(borderCells) * settings.cellSize;
  int gridWidth = 0;
  int gridHeight = 0;
  rcCalcGridSize(geometry.bmin, geometry.bmax, settings.cellSize, &gridWidth, &gridHeight);

  TileGrid grid;
  grid.width = std::max(1, (gridWidth + NavMeshBuilder::kTileSizeCells - 1) /
                               NavMeshBuilder::kTileSizeCells);
  grid.height = std::max(1, (gridHeight + NavMeshBuilder::kTileSizeCells - 1) /
                                NavMeshBuilder::kTileSizeCells);
  if (std::int64_t(grid.width) * grid.height > NavCacheCheck::kMaxTiles) return grid;  // refused by the caller
  grid.triangles.resize(static_cast<size_t>(grid.width * grid.height));

  auto tileOf = [&](float world, float origin, int count) {
    const int tile = static_cast<int>(std::floor((world - origin) / tileWorld));
    return std::clamp(tile, 0, count - 1);
  };
  const int triangleCount = static_cast<int>(geometry.triangles.size() / 3);
  for (int t = 0; t < triangleCount; ++t) {
    float lo[2] = {INFINITY, INFINITY};
    float hi[2] = {-INFINITY, -INFINITY};
    for (int k = 0; k < 3; ++k) {
      const float* v = &geometry.vertices[geometry.triangles[t * 3 + k] * 3];
      lo[0] = std::min(lo[0], v[0]);
      hi[0] = std::max(hi[0], v[0]);
      lo[1] = std::min(lo[1], v[2]);
      hi[1] = std::max(hi[1], v[2]);
    }
    const int x0 = tileOf(lo[0] - border, geometry.bmin[0], grid.width);
    const int x1 = tileOf(hi[0] + border, geometry.bmin[0], grid.width);
    const int z0 = tileOf(lo[1] - border, geometry.bmin[2], grid.height);
    const int z1 = tileOf(hi[1] + border, geometry.bmin[2], grid.height);
    for (int z = z0; z <= z1; ++z) {
      for (int x = x0; x <= x1; ++x) grid.triangles[z * grid.width + x].push_back(t);
    }
  }
  return grid;
}

std::vector<NavTile> bakeTiles(const NavBakeGeometry& geometry, const TileGrid& grid,
                               const NavBakeSettings& settings, int threadCount) {
  std::vector<NavTile> tiles(grid.triangles.size());
  std::atomic<int> next{0};
  auto work = [&] {
    NavTileBaker baker(settings, NavMeshBuilder::kTileSizeCells);
    for (int i = next++; i < static_cast<int>(tiles.size()); i = next++) {
      tiles[i] = baker.bake(geometry, grid.triangles[i], i % grid.width, i / grid.width);
    }
  };
  const int workers = std::clamp(threadCount, 1, static_cast<int>(tiles.size()));
  std::vector<std::jthread> threads;
  threads.reserve(static_cast<size_t>(workers - 1));
  for (int i = 1; i < workers; ++i) threads.emplace_back(work);
  work();
  return tiles;
}

}  // namespace

NavMeshBuilder::NavMeshBuilder(const NavBakeInput& input, const NavBakeSettings& settings)
    : input_(input), settings_(settings) {}

NavBakeResult NavMeshBuilder::bake(const std::string& label, int threadCount) const {
  NavBakeResult result;
  auto fail = [&](const std::string& reason) {
    result.problem = "Navigation mesh bake failed for " + label + ": " + reason;
    Log::warning(result.problem);
    return std::move(result);
  };
  auto empty = [&] {
    result.problem = "Navigation mesh bake for " + label + " yielded no polygons";
    Log::warning(result.problem);
    return std::move(result);
  };

  if (std::string error = settings_.validate(); !error.empty()) return fail(error);
  if (input_.indices.empty()) return empty();
  NavBakeGeometry geometry;
  if (std::string error = prepareGeometry(input_, settings_, geometry); !error.empty()) {
    return fail(error);
  }

  const TileGrid grid = binTriangles(geometry, settings_);
  if (grid.triangles.empty()) {
    return fail("the walkable geometry spans " + std::to_string(grid.width) + " x " + std::to_string(grid.height) +
                " tiles, more than " + std::to_string(NavCacheCheck::kMaxTiles));
  }
  if (threadCount <= 0) threadCount = static_cast<int>(std::thread::hardware_concurrency());
  std::vector<NavTile> tiles = bakeTiles(geometry, grid, settings_, threadCount);

  int failedTiles = 0;
  int bakedTiles = 0;
  int maxTilePolygons = 0;
  int polygons = 0;
  std::string firstError;
  for (size_t i = 0; i < tiles.size(); ++i) {
    const NavTile& tile = tiles[i];
    if (!tile.error.empty()) {
      if (failedTiles++ == 0) {
        firstError = "tile (" + std::to_string(i % grid.width) + ", " +
                     std::to_string(i / grid.width) + "): " + tile.error;
      }
    } else if (tile.data) {
      ++bakedTiles;
      polygons += tile.polygons;
      // Detour numbers a tile's off-mesh connections after its ground polygons: both need ids.
      const int tilePolygons = reinterpret_cast<const dtMeshHeader*>(tile.data.get())->polyCount;
      maxTilePolygons = std::max(maxTilePolygons, tilePolygons);
    }
  }
  if (failedTiles > 1) {
    firstError += " (and " + std::to_string(failedTiles - 1) + " more tiles failed)";
  }
  if (failedTiles > 0) return fail(firstError);
  if (bakedTiles == 0) return empty();

  if (bitsFor(bakedTiles) + bitsFor(maxTilePolygons) > kTileAndPolyBits) {
    std::ostringstream text;
    text << "too large for one navigation mesh: " << bakedTiles << " tiles of up to "
         << maxTilePolygons << " polygons";
    return fail(text.str());
  }

  NavMesh::DetourPtr mesh(dtAllocNavMesh());
  if (!mesh) return fail("dtAllocNavMesh: out of memory");
  dtNavMeshParams params{};
  rcVcopy(params.orig, geometry.bmin);
  params.tileWidth = kTileSizeCells * settings_.cellSize;
  params.tileHeight = kTileSizeCells * settings_.cellSize;
  params.maxTiles = bakedTiles;
  params.maxPolys = 1 << bitsFor(maxTilePolygons);
  if (dtStatus status = mesh->init(&params); dtStatusFailed(status)) {
    return fail("dtNavMesh::init: " + detourStatusText(status));
  }
  for (size_t i = 0; i < tiles.size(); ++i) {
    NavTile& tile = tiles[i];
    if (!tile.data) continue;
    const dtStatus status = mesh->addTile(tile.data.get(), tile.size, DT_TILE_FREE_DATA, 0, nullptr);
    if (dtStatusFailed(status)) {
      return fail("dtNavMesh::addTile for tile (" + std::to_string(i % grid.width) + ", " +
                  std::to_string(i / grid.width) + "): " + detourStatusText(status));
    }
    tile.data.release();  // the mesh frees it now
  }
  result.mesh = std::make_unique<NavMesh>(std::move(mesh), settings_, polygons);
  return result;
}

}  // namespace sl
