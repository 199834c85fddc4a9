/*
 * Turns the input triangles into a solid heightfield, then into a compact one, regions, contours,
 * a polygon mesh and its detail mesh, which Detour packs into one tile and loads. Each stage reads
 * what an earlier one built, so the order of the calls is fixed, and a heightfield or contour set
 * is freed only after its last reader. The loaded mesh is thrown away at the end, leaving just its
 * polygon count.
 */
#pragma once
// Recast's single-mesh pipeline as its documentation lays it out, on one heightfield covering the
// whole input, with the values our tiles start from: the yardstick the navigation benchmarks compare
// our bakes against. Returns the polygon count, or -1 when Detour refuses the result.
#include <DetourNavMesh.h>
#include <DetourNavMeshBuilder.h>
#include <Recast.h>

#include <vector>

#include "platform/nav/NavBakeSettings.h"
#include "platform/nav/NavMeshBuilder.h"
#include "platform/nav/NavTileBaker.h"

inline int bareSingleTileBake(const sl::NavBakeInput& input, const sl::NavBakeSettings& s) {
  std::vector<float> verts;
  for (const glm::vec3& v : input.vertices) verts.insert(verts.end(), {v.x, v.y, v.z});
  const int nverts = static_cast<int>(input.vertices.size());
  const int ntris = static_cast<int>(input.indices.size() / 3);

  rcConfig cfg = sl::NavTileBaker::recastConfig(s);
  rcCalcBounds(verts.data(), nverts, cfg.bmin, cfg.bmax);
  // The padding is vertical: it keeps the lowest surface off the grid's bottom and leaves an
  // agent's height above the highest. The grid size below depends on x and z alone.
  cfg.bmin[1] -= cfg.ch;
  cfg.bmax[1] += s.agentHeight;
  rcCalcGridSize(cfg.bmin, cfg.bmax, cfg.cs, &cfg.width, &cfg.height);

  rcContext ctx(false);
  // Recast marks only the triangles that are flat enough and leaves the others untouched, so all
  // must start as unwalkable.
  std::vector<unsigned char> areas(static_cast<size_t>(ntris), RC_NULL_AREA);
  rcMarkWalkableTriangles(&ctx, cfg.walkableSlopeAngle, verts.data(), nverts, input.indices.data(), ntris,
                          areas.data());
  rcHeightfield* solid = rcAllocHeightfield();
  rcCreateHeightfield(&ctx, *solid, cfg.width, cfg.height, cfg.bmin, cfg.bmax, cfg.cs, cfg.ch);
  rcRasterizeTriangles(&ctx, verts.data(), nverts, input.indices.data(), areas.data(), ntris, *solid,
                       cfg.walkableClimb);
  // This filter can make spans walkable while the next two only clear them, so running it later
  // could bring back ledges they had ruled out.
  rcFilterLowHangingWalkableObstacles(&ctx, cfg.walkableClimb, *solid);
  rcFilterLedgeSpans(&ctx, cfg.walkableHeight, cfg.walkableClimb, *solid);
  rcFilterWalkableLowHeightSpans(&ctx, cfg.walkableHeight, *solid);
  rcCompactHeightfield* chf = rcAllocCompactHeightfield();
  rcBuildCompactHeightfield(&ctx, cfg.walkableHeight, cfg.walkableClimb, *solid, *chf);
  rcFreeHeightField(solid);
  // Shrinking comes before the regions, so polygon edges already keep the agent's radius from
  // walls.
  rcErodeWalkableArea(&ctx, cfg.walkableRadius, *chf);
  rcBuildDistanceField(&ctx, *chf);
  rcBuildRegions(&ctx, *chf, 0, cfg.minRegionArea, cfg.mergeRegionArea);
  rcContourSet* cset = rcAllocContourSet();
  rcBuildContours(&ctx, *chf, cfg.maxSimplificationError, cfg.maxEdgeLen, *cset);
  rcPolyMesh* pmesh = rcAllocPolyMesh();
  rcBuildPolyMesh(&ctx, *cset, cfg.maxVertsPerPoly, *pmesh);
  rcPolyMeshDetail* dmesh = rcAllocPolyMeshDetail();
  // Heights are sampled from the compact heightfield, which therefore outlives the contours' last
  // use.
  rcBuildPolyMeshDetail(&ctx, *pmesh, *chf, cfg.detailSampleDist, cfg.detailSampleMaxError, *dmesh);
  rcFreeCompactHeightfield(chf);
  rcFreeContourSet(cset);
  // Detour's default query filter passes over polygons whose flags are zero.
  for (int i = 0; i < pmesh->npolys; ++i) pmesh->flags[i] = 1;

  dtNavMeshCreateParams params{};
  params.verts = pmesh->verts;
  params.vertCount = pmesh->nverts;
  params.polys = pmesh->polys;
  params.polyAreas = pmesh->areas;
  params.polyFlags = pmesh->flags;
  params.polyCount = pmesh->npolys;
  params.nvp = pmesh->nvp;
  params.detailMeshes = dmesh->meshes;
  params.detailVerts = dmesh->verts;
  params.detailVertsCount = dmesh->nverts;
  params.detailTris = dmesh->tris;
  params.detailTriCount = dmesh->ntris;
  // Detour wants these in world units, whereas the walkable values in cfg are counted in cells.
  params.walkableHeight = s.agentHeight;
  params.walkableRadius = s.agentRadius;
  params.walkableClimb = s.stepHeight;
  rcVcopy(params.bmin, pmesh->bmin);
  rcVcopy(params.bmax, pmesh->bmax);
  params.cs = cfg.cs;
  params.ch = cfg.ch;
  params.buildBvTree = true;
  unsigned char* data = nullptr;
  int size = 0;
  const int polygons = pmesh->npolys;
  // Detour copies the mesh arrays into data, so both meshes can go afterwards. It also refuses a
  // mesh without polygons, which makes an empty bake -1 and not 0.
  if (!dtCreateNavMeshData(&params, &data, &size)) return -1;
  rcFreePolyMesh(pmesh);
  rcFreePolyMeshDetail(dmesh);
  dtNavMesh* mesh = dtAllocNavMesh();
  // DT_TILE_FREE_DATA hands data to the mesh, so freeing the mesh frees the tile too.
  if (dtStatusFailed(mesh->init(data, size, DT_TILE_FREE_DATA))) return -1;
  dtFreeNavMesh(mesh);
  return polygons;
}
