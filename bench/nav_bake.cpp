// Baking the navigation mesh of a 200 x 200 level with 400 boxes: our tiled, threaded bake
// beside a bare single-tile Recast bake of the same triangles with the same settings, and the
// whole scene-load step (colliders read from a staged scene file, then baked).
#include <benchmark/benchmark.h>

#include <any>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>

#include "BareRecastBake.h"
#include "platform/engine/Content.h"
#include "platform/engine/SceneManager.h"
#include "platform/nav/NavMeshBuilder.h"
#include "platform/nav/NavSceneBaker.h"
#include "platform/nav/NavTestLevel.h"
#include "platform/physics/PhysicsRegistration.h"

namespace {

const sl::NavBakeInput& level() {
  // Built on the first call and shared from then on, so the bare and the tiled bake get the very
  // same triangles.
  static const sl::NavBakeInput input = [] {
    sl::NavBakeInput in;
    sl::test::appendBoxLevel(in, 100.0f, 400, 7);
    return in;
  }();
  return input;
}

void BM_BareSingleTileRecastBake(benchmark::State& state) {
  int polygons = 0;
  for (auto _ : state) {
    polygons = bareSingleTileBake(level(), sl::NavBakeSettings{});
    benchmark::DoNotOptimize(polygons);
  }
  // Catches both the -1 of a refused tile and an empty result.
  if (polygons <= 0) state.SkipWithError("bare bake failed");
  state.counters["polygons"] = polygons;
}
BENCHMARK(BM_BareSingleTileRecastBake)->Unit(benchmark::kMillisecond)->UseRealTime();

// Argument: threads (0 = every CPU the process may use).
void BM_NavMeshBuilderBake(benchmark::State& state) {
  const int threads = static_cast<int>(state.range(0));
  int polygons = 0;
  int used = 0;
  for (auto _ : state) {
    // The builder is made anew in each iteration, so its construction counts as part of the bake.
    sl::NavBakeResult result = sl::NavMeshBuilder(level(), sl::NavBakeSettings{}).bake("bench", threads);
    if (!result.mesh) {
      state.SkipWithError(result.problem.c_str());
      return;
    }
    polygons = result.mesh->polygonCount();
    // The result tells how many threads ran, which the argument 0 leaves open.
    used = result.threads;
  }
  state.counters["polygons"] = polygons;
  state.counters["threads"] = used;
}
// Wall time is needed here: the CPU time Google Benchmark measures by default is the calling
// thread's, which would miss work done on other threads.
BENCHMARK(BM_NavMeshBuilderBake)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->UseRealTime();

// The same level as a scene file: a navigation-static floor and 400 navigation-static boxes.
std::string boxLevelScene() {
  // A centre at -0.5 and a height of 1 put the floor's top at y = 0, where the boxes stand.
  std::string objects = R"({"name": "Floor", "position": [0, -0.5, 0], "components": [)"
                        R"({"type": "BoxCollider", "size": [200, 1, 200], "navigationStatic": true}]})";
  // With a fixed seed, the order of the draws below (three sizes, then x and z) decides the level;
  // swapping two of them gives a different one.
  std::mt19937 random(7);
  std::uniform_real_distribution<float> across(-100.0f, 100.0f);
  std::uniform_real_distribution<float> width(1.0f, 6.0f);
  std::uniform_real_distribution<float> height(0.5f, 4.0f);
  for (int i = 0; i < 400; ++i) {
    const float sx = width(random), sy = height(random), sz = width(random);
    // x and z are the box's low corner, held back so its far side stays on the floor. With sx = 6
    // and a draw of 98, x becomes 94, the box spans 94 to 100, and the position written below is
    // its centre, 97.
    const float x = std::min(across(random), 100.0f - sx), z = std::min(across(random), 100.0f - sz);
    objects += R"(, {"name": "Box", "position": [)" + std::to_string(x + 0.5f * sx) + ", " + std::to_string(0.5f * sy) +
               ", " + std::to_string(z + 0.5f * sz) + R"(], "components": [{"type": "BoxCollider", "size": [)" +
               std::to_string(sx) + ", " + std::to_string(sy) + ", " + std::to_string(sz) +
               R"(], "navigationStatic": true}]})";
  }
  return R"({"objects": [)" + objects + "]}";
}

void BM_SceneLoadBake(benchmark::State& state) {
  sl::registerPhysicsComponents();
  const std::filesystem::path content = std::filesystem::temp_directory_path() / "sightline-bench-nav-bake";
  std::filesystem::create_directories(content / "scenes");
  // The temporary stream closes at the end of this statement, so the file is complete before the
  // scene is staged.
  std::ofstream(content / "scenes" / "BoxLevel.json") << boxLevelScene();
  sl::Content::setDirectory(content);
  int polygons = 0;
  for (auto _ : state) {
    state.PauseTiming();
    // A fresh scene for each iteration, staged off the clock, because prepare leaves its result
    // inside the scene.
    sl::StagedScene scene = sl::SceneManager::stage("BoxLevel");
    state.ResumeTiming();
    sl::NavSceneBaker::prepare(scene);
    state.PauseTiming();
    // The mesh is stored under "navigation" as a std::any, and the cast throws unless the type
    // matches exactly. A null pointer counts as 0 polygons and is reported as an error after the
    // loop.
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
