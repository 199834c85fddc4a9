// What the loading thread does for the shipped "GamePlay" before its objects enter the world:
// read and build the scene file (with the level templates it copies), then the scene hooks'
// prepare steps, the navigation bake of every level among them. The content templates stay
// cached after the first iteration, as they do over a run.
#include <benchmark/benchmark.h>

#include <any>
#include <memory>

#include "app/Modules.h"
#include "platform/engine/Engine.h"
#include "platform/engine/SceneManager.h"
#include "platform/nav/NavMesh.h"

namespace {

void BM_GamePlayStageAndPrepare(benchmark::State& state) {
  sl::registerModules();
  sl::Engine engine;
  int polygons = 0;
  for (auto _ : state) {
    sl::StagedScene scene = sl::SceneManager::stage("GamePlay");
    sl::SceneManager::prepare(scene);
    auto mesh = std::any_cast<std::shared_ptr<sl::NavMesh>>(scene.prepared.at("navigation"));
    polygons = mesh ? mesh->polygonCount() : 0;
    state.PauseTiming();
    scene = {};  // tearing the staged objects down is no part of the load
    state.ResumeTiming();
  }
  state.counters["polygons"] = polygons;
}
BENCHMARK(BM_GamePlayStageAndPrepare)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

#include "QuietBenchmarkMain.h"
