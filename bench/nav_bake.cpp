// Baking the navigation mesh of a 200 x 200 level with 400 boxes: our tiled, threaded bake
// beside a bare single-tile Recast bake of the same triangles with the same settings, and the
// whole scene-load step (colliders read from a staged scene file, then baked).
#include <benchmark/benchmark.h>

#include <DetourNavMesh.h>
#include <DetourNavMeshBuilder.h>
#include <Recast.h>

#include <any>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <thread>

#include "platform/engine/Content.h"
#include "platform/engine/SceneManager.h"
#include "platform/nav/NavMeshBuilder.h"
#include "platform/nav/NavSceneBaker.h"
#include "platform/nav/NavTestLevel.h"
#include "platform/physics/PhysicsRegistration.h"

namespace {

// Times three routes to a navigation mesh for a box-filled level and reports each one's polygon
// count, so that speed can be read against output. The first runs Recast by hand over one
// heightfield and the second runs NavMeshBuilder, both on the triangles cached here and with
// default settings. The third writes the level as a scene file, stages it off the clock and times
// only NavSceneBaker's preparation. All three measure wall time.
const sl::NavBakeInput& level() {
  static const sl::NavBakeInput input = [] {
    sl::NavBakeInput in;
    sl::test::appendBoxLevel(in, 100.0f, 400, 7);
    return in;
  }();
  return input;
}

// Recast's single-mesh pipeline as its documentation lays it out, on one heightfield covering
// the whole level, with the values our tiles use.
int bareSingleTileBake(const sl::NavBakeInput& input, const sl::NavBakeSettings& s) {
  // Recast reads vertices as packed x, y, z floats, while nverts below counts vertices, a third of
  // this array's length.
  std::vector<float> verts;
  for (const glm::vec3& v : input.vertices) verts.insert(verts.end(), {v.x, v.y, v.z});
  const int nverts = static_cast<int>(input.vertices.size());
  const int ntris = static_cast<int>(input.indices.size() / 3);

  // Zeroed first, so the tile size and border that are not set below stay 0, as suits a single
  // mesh without neighbours.
  rcConfig cfg{};
  cfg.cs = s.cellSize;
  cfg.ch = s.cellHeight;
  cfg.walkableSlopeAngle = s.maxSlope;
  // Limits become whole cells, each rounded to the strict side: height and radius up, climb down.
  // With 0.2 high cells, for example, a climb of 0.5 becomes floor(2.5) = 2 cells.
  cfg.walkableHeight = static_cast<int>(std::ceil(s.agentHeight / cfg.ch));
  cfg.walkableClimb = static_cast<int>(std::floor(s.stepHeight / cfg.ch));
  cfg.walkableRadius = static_cast<int>(std::ceil(s.agentRadius / cfg.cs));
  cfg.maxEdgeLen = static_cast<int>(12.0f / cfg.cs);
  cfg.maxSimplificationError = 1.3f;
  // Region areas count cells: an isolated region under 64 cells is dropped, and one under 400 is
  // merged into a neighbour where possible.
  cfg.minRegionArea = 8 * 8;
  cfg.mergeRegionArea = 20 * 20;
  cfg.maxVertsPerPoly = 6;
  // Unlike the cell counts above, the detail sampling values are world distances: six cells across
  // and one cell of height.
  cfg.detailSampleDist = 6.0f * cfg.cs;
  cfg.detailSampleMaxError = 1.0f * cfg.ch;
  rcCalcBounds(verts.data(), nverts, cfg.bmin, cfg.bmax);
  // Room below the lowest vertex and an agent's height above the highest. The grid size is taken
  // from x and z alone, so this padding leaves it unchanged; 200 units at a cell size of 0.25
  // would give 800 cells.
  cfg.bmin[1] -= cfg.ch;
  cfg.bmax[1] += s.agentHeight;
  rcCalcGridSize(cfg.bmin, cfg.bmax, cfg.cs, &cfg.width, &cfg.height);

  rcContext ctx(false);
  // Every triangle starts unwalkable; the marking call changes only those within the slope limit,
  // so steep ones stay null.
  std::vector<unsigned char> areas(static_cast<size_t>(ntris), RC_NULL_AREA);
  rcMarkWalkableTriangles(&ctx, cfg.walkableSlopeAngle, verts.data(), nverts,
                          input.indices.data(), ntris, areas.data());
  rcHeightfield* solid = rcAllocHeightfield();
  rcCreateHeightfield(&ctx, *solid, cfg.width, cfg.height, cfg.bmin, cfg.bmax, cfg.cs, cfg.ch);
  rcRasterizeTriangles(&ctx, verts.data(), nverts, input.indices.data(), areas.data(), ntris,
                       *solid, cfg.walkableClimb);
  // This filter makes low obstacles walkable again, so it runs before the two that take
  // walkability away; what it restores must still pass the ledge and headroom tests.
  rcFilterLowHangingWalkableObstacles(&ctx, cfg.walkableClimb, *solid);
  rcFilterLedgeSpans(&ctx, cfg.walkableHeight, cfg.walkableClimb, *solid);
  rcFilterWalkableLowHeightSpans(&ctx, cfg.walkableHeight, *solid);
  rcCompactHeightfield* chf = rcAllocCompactHeightfield();
  rcBuildCompactHeightfield(&ctx, cfg.walkableHeight, cfg.walkableClimb, *solid, *chf);
  rcFreeHeightField(solid);
  // Shrinking the walkable area by the agent's radius lets paths treat the agent as a point. It
  // has to come before the regions, which are grown from what remains.
  rcErodeWalkableArea(&ctx, cfg.walkableRadius, *chf);
  // The watershed partitioning in rcBuildRegions reads these distances, so this call cannot be
  // left out or moved below it.
  rcBuildDistanceField(&ctx, *chf);
  rcBuildRegions(&ctx, *chf, 0, cfg.minRegionArea, cfg.mergeRegionArea);
  rcContourSet* cset = rcAllocContourSet();
  rcBuildContours(&ctx, *chf, cfg.maxSimplificationError, cfg.maxEdgeLen, *cset);
  rcPolyMesh* pmesh = rcAllocPolyMesh();
  rcBuildPolyMesh(&ctx, *cset, cfg.maxVertsPerPoly, *pmesh);
  rcPolyMeshDetail* dmesh = rcAllocPolyMeshDetail();
  // Detail heights are sampled from the compact heightfield, which is why it is freed only after
  // this call.
  rcBuildPolyMeshDetail(&ctx, *pmesh, *chf, cfg.detailSampleDist, cfg.detailSampleMaxError,
                        *dmesh);
  rcFreeCompactHeightfield(chf);
  rcFreeContourSet(cset);
  // Recast leaves the flags at zero, and a Detour query filter rejects a polygon with no flag set.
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
  // Detour wants these three in world units, so they come from the settings and not from the cell
  // counts in cfg.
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
  // Saved now because pmesh is freed before the return.
  const int polygons = pmesh->npolys;
  if (!dtCreateNavMeshData(&params, &data, &size)) return -1;
  rcFreePolyMesh(pmesh);
  rcFreePolyMeshDetail(dmesh);
  dtNavMesh* mesh = dtAllocNavMesh();
  // DT_TILE_FREE_DATA hands the data block to the mesh, so dtFreeNavMesh releases both.
  if (dtStatusFailed(mesh->init(data, size, DT_TILE_FREE_DATA))) return -1;
  dtFreeNavMesh(mesh);
  return polygons;
}

void BM_BareSingleTileRecastBake(benchmark::State& state) {
  int polygons = 0;
  for (auto _ : state) {
    polygons = bareSingleTileBake(level(), sl::NavBakeSettings{});
    benchmark::DoNotOptimize(polygons);
  }
  if (polygons <= 0) state.SkipWithError("bare bake failed");
  state.counters["polygons"] = polygons;
}
// Wall time keeps this comparable with the threaded bake, whose worker threads the main thread's
// CPU time would miss.
BENCHMARK(BM_BareSingleTileRecastBake)->Unit(benchmark::kMillisecond)->UseRealTime();

// Argument: threads (0 = every core).
void BM_NavMeshBuilderBake(benchmark::State& state) {
  const int threads = static_cast<int>(state.range(0));
  int polygons = 0;
  for (auto _ : state) {
    sl::NavBakeResult result = sl::NavMeshBuilder(level(), sl::NavBakeSettings{}).bake("bench", threads);
    if (!result.mesh) {
      state.SkipWithError(result.problem.c_str());
      return;
    }
    polygons = result.mesh->polygonCount();
  }
  state.counters["polygons"] = polygons;
  // An argument of 0 is reported as the hardware's thread count, so the table shows a real number.
  state.counters["threads"] =
      threads > 0 ? threads : static_cast<double>(std::thread::hardware_concurrency());
}
BENCHMARK(BM_NavMeshBuilderBake)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->UseRealTime();

// The same level as a scene file: a navigation-static floor and 400 navigation-static boxes.
std::string boxLevelScene() {
  std::string objects = R"({"name": "Floor", "position": [0, -0.5, 0], "components": [)"
                        R"({"type": "BoxCollider", "size": [200, 1, 200], "navigationStatic": true}]})";
  // The fixed seed repeats the layout on each run; reordering the draws below would change the
  // level.
  std::mt19937 random(7);
  std::uniform_real_distribution<float> across(-100.0f, 100.0f);
  std::uniform_real_distribution<float> width(1.0f, 6.0f);
  std::uniform_real_distribution<float> height(0.5f, 4.0f);
  for (int i = 0; i < 400; ++i) {
    const float sx = width(random), sy = height(random), sz = width(random);
    // x and z are the box's low corner, clamped to keep it inside the +100 edge: a draw of 98 with
    // a width of 5 becomes 95, and the centre written below is 97.5.
    const float x = std::min(across(random), 100.0f - sx), z = std::min(across(random), 100.0f - sz);
    objects += R"(, {"name": "Box", "position": [)" + std::to_string(x + 0.5f * sx) + ", " +
               std::to_string(0.5f * sy) + ", " + std::to_string(z + 0.5f * sz) +
               R"(], "components": [{"type": "BoxCollider", "size": [)" + std::to_string(sx) + ", " +
               std::to_string(sy) + ", " + std::to_string(sz) + R"(], "navigationStatic": true}]})";
  }
  return R"({"objects": [)" + objects + "]}";
}

void BM_SceneLoadBake(benchmark::State& state) {
  sl::registerPhysicsComponents();
  const std::filesystem::path content = std::filesystem::temp_directory_path() / "sightline-bench-nav-bake";
  std::filesystem::create_directories(content / "scenes");
  std::ofstream(content / "scenes" / "BoxLevel.json") << boxLevelScene();
  sl::Content::setDirectory(content);
  int polygons = 0;
  for (auto _ : state) {
    state.PauseTiming();
    sl::StagedScene scene = sl::SceneManager::stage("BoxLevel");
    state.ResumeTiming();
    sl::NavSceneBaker::prepare(scene);
    state.PauseTiming();
    // The cast must name the exact stored type or it throws, as at() does when the entry is
    // absent. A null mesh counts as zero polygons and is reported as an error after the loop.
    auto mesh = std::any_cast<std::shared_ptr<sl::NavMesh>>(scene.prepared.at("navigation"));
    polygons = mesh ? mesh->polygonCount() : 0;
    state.ResumeTiming();
  }
  std::filesystem::remove_all(content);
  if (polygons == 0) state.SkipWithError("the scene baked no mesh");
  state.counters["polygons"] = polygons;
}
BENCHMARK(BM_SceneLoadBake)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

#include "QuietBenchmarkMain.h"
