// Loading one level of the shipped campaign as the player meets it: "Loading" runs its
// asynchronous load of "GamePlay" (the scene file, the ten level files it copies, their
// colliders and the navigation bake, on the loading thread) until the level controller has
// activated the chosen level and placed the player; beside it, in the same run, a bare
// single-tile Recast bake of that one level's navigation geometry. Counters: load_ms (median over
// iterations, templates cached after the first as over a run), first_load_ms (the first, with
// only the menus' content read before, as when a player comes from the level list),
// bare_bake_ms, and ratio = load_ms / bare_bake_ms (first_ratio for the first load), the figure
// to keep at or under 0.6. The build bakes the shipped levels' mesh ahead (generated/navigation),
// so neither load bakes unless the content changed since the build.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "BareRecastBake.h"
#include "ScratchFolder.h"
#include "app/GameRuntime.h"
#include "core/GlobalValue.h"
#include "level/GameController.h"
#include "platform/engine/Engine.h"
#include "platform/engine/SceneManager.h"
#include "platform/physics/Collider.h"

namespace {

using Clock = std::chrono::steady_clock;

double millisecondsSince(Clock::time_point start) {
  return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

// The navigation-static triangles of one level, as the loading thread collects them.
sl::NavBakeInput levelGeometry(int level) {
  const sl::StagedScene scene = sl::SceneManager::stage("GamePlay");
  const std::string name = "levelObj" + std::to_string(level);
  sl::NavBakeInput input;
  for (const auto& object : scene.tree.objects()) {
    if (!object->activeSelf()) continue;
    const sl::Transform* root = &object->transform();
    while (root->parent()) root = root->parent();
    if (root->gameObject().name() != name) continue;
    for (const sl::Collider* collider : object->getComponents<sl::Collider>())
      if (collider->enabled() && collider->navigationStatic) collider->appendTriangles(input.vertices, input.indices);
  }
  return input;
}

bool playing(sl::Engine& engine, int level) {
  if (engine.scenes().activeSceneName() != "GamePlay") return false;
  const sl::GameController* controller = sl::GameController::Instance.get();
  return controller && int(controller->levels.size()) > level && controller->levels[level].levelObj &&
         controller->levels[level].levelObj->activeInHierarchy();
}

double median(std::vector<double> values) {
  std::sort(values.begin(), values.end());
  return values[values.size() / 2];
}

void BM_LevelLoadThroughLoading(benchmark::State& state) {
  const int level = static_cast<int>(state.range(0));
  const std::filesystem::path data = makeFolder();
  {
    sl::GameRuntime runtime({std::nullopt, 1});  // the source tree's content
    if (!runtime.openStore(data)) throw std::runtime_error("no store in " + data.string());
    sl::GlobalValue::SetSelectedLevel(level);
    {
      // A player reaches "Loading" from the level list, so what the menus have already read
      // (sounds, fonts, the level list) is in memory; the gameplay scene and its levels are not.
      sl::Engine menus;
      menus.scenes().load("LevelSelection");
      for (int i = 0; i < 10; ++i) menus.step(1.0 / 60.0);
    }
    std::vector<double> loads;
    std::unique_ptr<sl::Engine> current;
    for (auto _ : state) {
      // Tearing the last run down and making a fresh engine is no part of the load.
      state.PauseTiming();
      current.reset();
      current = std::make_unique<sl::Engine>();
      sl::Engine& engine = *current;
      state.ResumeTiming();
      const Clock::time_point start = Clock::now();
      engine.scenes().load("Loading");
      // Frames run back to back, as headless runs do, while the loading thread works.
      while (!playing(engine, level)) {
        engine.step(1.0 / 60.0);
        if (millisecondsSince(start) > 60000.0) {
          state.SkipWithError("the level never started");
          return;
        }
      }
      loads.push_back(millisecondsSince(start));
    }
    current.reset();
    const sl::NavBakeInput geometry = levelGeometry(level);
    std::vector<double> bakes;
    int polygons = 0;
    for (int i = 0; i < 3; ++i) {
      const Clock::time_point start = Clock::now();
      polygons = bareSingleTileBake(geometry, sl::NavBakeSettings{});
      bakes.push_back(millisecondsSince(start));
    }
    if (polygons <= 0) state.SkipWithError("the bare bake failed");
    const double bare = median(bakes);
    state.counters["load_ms"] = median(loads);
    state.counters["first_load_ms"] = loads.front();
    state.counters["bare_bake_ms"] = bare;
    state.counters["ratio"] = median(loads) / bare;
    state.counters["first_ratio"] = loads.front() / bare;
    state.counters["bare_polygons"] = polygons;
  }
  std::filesystem::remove_all(data);
}
BENCHMARK(BM_LevelLoadThroughLoading)->DenseRange(0, 9)->Iterations(5)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

#include "QuietBenchmarkMain.h"
