/*
 * Turns the triangles touching one grid tile into the byte block Detour loads as a navigation mesh
 * tile. The constructor works out the settings common to all tiles; bake copies them, adds the
 * tile's bounds and runs the stages in order, each reading what earlier ones built. It ends early
 * with an empty tile when nothing walkable is left, or with an error naming the stage that failed.
 * The index buffers and the log are reused from call to call, so calls on one baker must not
 * overlap.
 */
#include "platform/nav/NavTileBaker.h"
#include "platform/math/Slot.h"

#include <DetourNavMeshBuilder.h>

#include <cmath>

namespace sl {
namespace {

// Recast's recommended partition and simplification values, in cells unless noted.
constexpr float kMaxEdgeLength = 12.0f;  // world units
constexpr float kMaxSimplificationError = 1.3f;
// Region sizes are side lengths that recastConfig squares into areas: 8 becomes 64 cells and 20
// becomes 400.
constexpr int kMinRegionSize = 8;
constexpr int kMergeRegionSize = 20;
constexpr int kVertsPerPoly = 6;
constexpr float kDetailSampleDistance = 6.0f;  // in cells
constexpr float kDetailSampleMaxError = 1.0f;  // in cell heights
// Detour's default query filter passes a polygon only if it shares a flag bit with the filter, so
// a polygon left with flags 0 could not be walked on.
constexpr unsigned short kWalkFlag = 1;

// Makes a Recast free function part of the pointer's type, so every early return in bake releases
// whatever stages were built by then.
template <typename T, void (*Release)(T*)>
struct Releaser {
  void operator()(T* p) const { Release(p); }
};
template <typename T, void (*Release)(T*)>
using Owned = std::unique_ptr<T, Releaser<T, Release>>;

using Heightfield = Owned<rcHeightfield, rcFreeHeightField>;
using CompactHeightfield = Owned<rcCompactHeightfield, rcFreeCompactHeightfield>;
using ContourSet = Owned<rcContourSet, rcFreeContourSet>;
using PolyMesh = Owned<rcPolyMesh, rcFreePolyMesh>;
using PolyMeshDetail = Owned<rcPolyMeshDetail, rcFreePolyMeshDetail>;

// A tile with an error and no data, unlike the default NavTile, which stands for an empty one.
NavTile failed(std::string error) {
  NavTile tile;
  tile.error = std::move(error);
  return tile;
}

}  // namespace

// Converts world units to cells. Height and radius round up and climb rounds down, so rounding
// never grants the agent a tighter gap or a higher step than asked for. With cellSize 0.25 and
// cellHeight 0.2, a height of 1.9 gives 10 cells, a step of 0.5 gives 2 and a radius of 0.6 gives
// 3. Both cell sizes are divisors and must not be zero.
rcConfig NavTileBaker::recastConfig(const NavBakeSettings& settings) {
  rcConfig c{};
  c.cs = settings.cellSize;
  c.ch = settings.cellHeight;
  c.walkableSlopeAngle = settings.maxSlope;
  c.walkableHeight = static_cast<int>(std::ceil(settings.agentHeight / c.ch));
  c.walkableClimb = static_cast<int>(std::floor(settings.stepHeight / c.ch));
  c.walkableRadius = static_cast<int>(std::ceil(settings.agentRadius / c.cs));
  c.maxEdgeLen = static_cast<int>(kMaxEdgeLength / c.cs);
  c.maxSimplificationError = kMaxSimplificationError;
  c.minRegionArea = kMinRegionSize * kMinRegionSize;
  c.mergeRegionArea = kMergeRegionSize * kMergeRegionSize;
  c.maxVertsPerPoly = kVertsPerPoly;
  // Recast takes the two detail values in world units, so the cell counts are scaled back: 6 cells
  // of 0.25 make 1.5.
  c.detailSampleDist = kDetailSampleDistance * c.cs;
  c.detailSampleMaxError = kDetailSampleMaxError * c.ch;
  return c;
}

NavTileBaker::NavTileBaker(const NavBakeSettings& settings, int tileSizeCells)
    : settings_(settings), base_(recastConfig(settings)) {
  rcConfig& c = base_;
  c.tileSize = tileSizeCells;
  // Tiles see this far into their neighbours so erosion and regions agree across the seam.
  c.borderSize = c.walkableRadius + 3;
  // The grid covers the tile and a border on both sides: with a walkable radius of 3 the border is
  // 6, and a 64-cell tile needs 76 cells each way.
  c.width = c.tileSize + c.borderSize * 2;
  c.height = c.tileSize + c.borderSize * 2;
}

// Makes tile (tileX, tileY), counted from the geometry's origin tile. No data and no error means
// that the tile has no walkable surface.
NavTile NavTileBaker::bake(const NavBakeGeometry& geometry, const std::vector<int>& triangles, int tileX, int tileY) {
  if (triangles.empty()) return {};
  rcContext* ctx = &context_;
  // Clears what the previous tile logged, since the context outlives the call.
  context_.resetLog();

  rcConfig cfg = base_;
  const float tileWorld = static_cast<float>(cfg.tileSize) * cfg.cs;
  const float border = static_cast<float>(cfg.borderSize) * cfg.cs;
  // From the tile's place on the world's grid, so the same tile of two bakes has the same
  // bounds to the last bit, whatever else each bake holds.
  const int gridX = geometry.originTileX + tileX;
  // The tile's y counts along the world's z, because the ground plane is x and z.
  const int gridZ = geometry.originTileZ + tileY;
  const glm::vec3& origin = settings_.gridOrigin;
  // With an origin of 0, tiles of 16 units and a border of 1.5, grid column 3 spans 46.5 to 65.5.
  // The far edge is computed from gridX + 1, the same product the next tile uses for its near
  // edge, so the seam does not depend on a rounded sum.
  cfg.bmin[0] = origin.x + static_cast<float>(gridX) * tileWorld - border;
  cfg.bmin[1] = geometry.bmin[1];
  cfg.bmin[2] = origin.z + static_cast<float>(gridZ) * tileWorld - border;
  cfg.bmax[0] = origin.x + static_cast<float>(gridX + 1) * tileWorld + border;
  cfg.bmax[1] = geometry.bmax[1];
  cfg.bmax[2] = origin.z + static_cast<float>(gridZ + 1) * tileWorld + border;

  // Recast wants the indices in one contiguous run, so the tile's share is copied out. The
  // vertices stay shared, which is why the vertex count below is that of the whole bake.
  tileTriangles_.clear();
  tileAreas_.clear();
  for (int t : triangles) {
    tileTriangles_.insert(tileTriangles_.end(), &geometry.triangles[slot(t * 3)], &geometry.triangles[slot(t * 3)] + 3);
    tileAreas_.push_back(geometry.areas[slot(t)]);
  }
  const int vertexCount = static_cast<int>(geometry.vertices.size() / 3);

  Heightfield solid(rcAllocHeightfield());
  if (!solid) return failed("rcAllocHeightfield: out of memory");
  if (!rcCreateHeightfield(ctx, *solid, cfg.width, cfg.height, cfg.bmin, cfg.bmax, cfg.cs, cfg.ch)) {
    return failed(context_.failure("rcCreateHeightfield"));
  }
  if (!rcRasterizeTriangles(ctx, geometry.vertices.data(), vertexCount, tileTriangles_.data(), tileAreas_.data(),
                            static_cast<int>(tileAreas_.size()), *solid, cfg.walkableClimb)) {
    return failed(context_.failure("rcRasterizeTriangles"));
  }

  // The order matters: the first filter makes low obstacles such as kerbs walkable again, and
  // would undo the ledge filter's work if it ran after it.
  rcFilterLowHangingWalkableObstacles(ctx, cfg.walkableClimb, *solid);
  rcFilterLedgeSpans(ctx, cfg.walkableHeight, cfg.walkableClimb, *solid);
  rcFilterWalkableLowHeightSpans(ctx, cfg.walkableHeight, *solid);

  CompactHeightfield compact(rcAllocCompactHeightfield());
  if (!compact) return failed("rcAllocCompactHeightfield: out of memory");
  if (!rcBuildCompactHeightfield(ctx, cfg.walkableHeight, cfg.walkableClimb, *solid, *compact)) {
    return failed(context_.failure("rcBuildCompactHeightfield"));
  }
  // The compact field holds what the later stages need, so the larger one is freed before they
  // allocate.
  solid.reset();
  if (compact->spanCount == 0) return {};

  // Erosion comes first because the distance field measures from the edges of the walkable area,
  // and the regions are then grown from that field.
  if (!rcErodeWalkableArea(ctx, cfg.walkableRadius, *compact)) {
    return failed(context_.failure("rcErodeWalkableArea"));
  }
  if (!rcBuildDistanceField(ctx, *compact)) {
    return failed(context_.failure("rcBuildDistanceField"));
  }
  // Regions below the minimum area are dropped and small ones merged into neighbours. The border
  // size keeps border cells out of the tile's contours.
  if (!rcBuildRegions(ctx, *compact, cfg.borderSize, cfg.minRegionArea, cfg.mergeRegionArea)) {
    return failed(context_.failure("rcBuildRegions"));
  }

  ContourSet contours(rcAllocContourSet());
  if (!contours) return failed("rcAllocContourSet: out of memory");
  if (!rcBuildContours(ctx, *compact, cfg.maxSimplificationError, cfg.maxEdgeLen, *contours)) {
    return failed(context_.failure("rcBuildContours"));
  }
  // Small regions may have been the last ones left, so having no contours is an empty tile and not
  // a failure.
  if (contours->nconts == 0) return {};

  PolyMesh polys(rcAllocPolyMesh());
  if (!polys) return failed("rcAllocPolyMesh: out of memory");
  if (!rcBuildPolyMesh(ctx, *contours, cfg.maxVertsPerPoly, *polys)) {
    return failed(context_.failure("rcBuildPolyMesh"));
  }
  if (polys->npolys == 0) return {};

  PolyMeshDetail detail(rcAllocPolyMeshDetail());
  if (!detail) return failed("rcAllocPolyMeshDetail: out of memory");
  // Samples surface heights from the compact field, which therefore has to live until here.
  if (!rcBuildPolyMeshDetail(ctx, *polys, *compact, cfg.detailSampleDist, cfg.detailSampleMaxError, *detail)) {
    return failed(context_.failure("rcBuildPolyMeshDetail"));
  }

  // Recast leaves the flags for the caller to fill. Its walkable mark becomes area 0, the same
  // area the links get below.
  for (int i = 0; i < polys->npolys; ++i) {
    if (polys->areas[i] == RC_WALKABLE_AREA) {
      polys->areas[i] = 0;
      polys->flags[i] = kWalkFlag;
    }
  }

  // The params hold bare pointers into polys, detail and the link vectors, so those must stay
  // alive and unchanged until dtCreateNavMeshData returns.
  dtNavMeshCreateParams params{};
  params.verts = polys->verts;
  params.vertCount = polys->nverts;
  params.polys = polys->polys;
  params.polyAreas = polys->areas;
  params.polyFlags = polys->flags;
  params.polyCount = polys->npolys;
  params.nvp = polys->nvp;
  params.detailMeshes = detail->meshes;
  params.detailVerts = detail->verts;
  params.detailVertsCount = detail->nverts;
  params.detailTris = detail->tris;
  params.detailTriCount = detail->ntris;
  // These three are in world units, unlike the cell counts of the same names in cfg.
  params.walkableHeight = settings_.agentHeight;
  params.walkableRadius = settings_.agentRadius;
  params.walkableClimb = settings_.stepHeight;
  // The links starting in this tile (its own square, not its border).
  std::vector<float> linkVerts;
  std::vector<float> linkRadii;
  std::vector<unsigned short> linkFlags;
  std::vector<unsigned char> linkAreas, linkDirs;
  std::vector<unsigned int> linkIds;
  const float tileMinX = origin.x + static_cast<float>(gridX) * tileWorld;
  const float tileMinZ = origin.z + static_cast<float>(gridZ) * tileWorld;
  for (size_t i = 0; i < geometry.links.size(); ++i) {
    const NavBakeLink& link = geometry.links[i];
    // The square is half open, so a start on a shared edge goes to one tile only: with tiles of 16
    // units from 0, x = 16 belongs to the second tile and not to the first.
    if (link.start.x < tileMinX || link.start.x >= tileMinX + tileWorld || link.start.z < tileMinZ ||
        link.start.z >= tileMinZ + tileWorld)
      continue;
    // The link arrays run in parallel: six floats here, start then end, go with one entry in each
    // of the others.
    linkVerts.insert(linkVerts.end(), {link.start.x, link.start.y, link.start.z, link.end.x, link.end.y, link.end.z});
    linkRadii.push_back(link.radius);
    linkFlags.push_back(kWalkFlag);
    linkAreas.push_back(0);
    // Without the flag Detour lets agents cross from start to end only.
    linkDirs.push_back(link.bothWays ? DT_OFFMESH_CON_BIDIR : 0);
    // The index into geometry.links, which leads from a connection back to its link.
    linkIds.push_back(static_cast<unsigned int>(i));
  }
  params.offMeshConVerts = linkVerts.data();
  params.offMeshConRad = linkRadii.data();
  params.offMeshConFlags = linkFlags.data();
  params.offMeshConAreas = linkAreas.data();
  params.offMeshConDir = linkDirs.data();
  params.offMeshConUserID = linkIds.data();
  params.offMeshConCount = static_cast<int>(linkRadii.size());
  // The place on the world's grid and not within this bake, so that tiles of separately baked
  // regions do not claim the same slot in one mesh.
  params.tileX = gridX;
  params.tileY = gridZ;
  params.tileLayer = 0;
  // Recast has already taken the border off the polygon mesh's bounds. The bounds in cfg still
  // include it and would overlap the neighbours.
  rcVcopy(params.bmin, polys->bmin);
  rcVcopy(params.bmax, polys->bmax);
  params.cs = cfg.cs;
  params.ch = cfg.ch;
  params.buildBvTree = true;

  unsigned char* data = nullptr;
  int size = 0;
  // Detour gives no reason; its limits are 65535 vertices per tile and at most 6 per polygon.
  if (!dtCreateNavMeshData(&params, &data, &size)) {
    return failed("dtCreateNavMeshData failed (" + std::to_string(polys->nverts) + " vertices, " +
                  std::to_string(polys->npolys) + " polygons)");
  }
  NavTile tile;
  // Detour allocated the block; from here the tile owns it and releases it with dtFree.
  tile.data.reset(data);
  tile.size = size;
  tile.polygons = polys->npolys;
  return tile;
}

}  // namespace sl
