// Loading one level of the shipped campaign as the player meets it: "Loading" runs its
// asynchronous load of "GamePlay" (the scene file, the ten level files it copies, their
// colliders and the navigation bake, on the loading thread) until the level controller has
// activated the chosen level and placed the player; beside it, in the same run, a bare
// single-tile Recast bake of that one level's navigation geometry. Counters: load_ms (median over
// iterations, templates cached after the first as over a run), first_load_ms (the first, with
// only the menus' content read before, as when a player comes from the level list),
// bare_bake_ms, and ratio = load_ms / bare_bake_ms (first_ratio for the first load), the figure
// to keep at or under 0.6. The build bakes the shipped levels' mesh ahead (generated/navigation),
// so neither load bakes unless the content changed since the build. BM_LevelFirstLoadWithoutCache
// is the load of changed content with no cache at all: every load bakes (the played level's
// tiles before play begins, the rest in the background), and its ratio too is to stay at or
// under 0.6.
#include <benchmark/benchmark.h>

#include <nlohmann/json.hpp>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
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
#include "platform/math/Slot.h"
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
  const sl::GameController* controller = sl::GameController::Instance().get();
  return controller && int(controller->levels.size()) > level && controller->levels[sl::slot(level)].levelObj &&
         controller->levels[sl::slot(level)].levelObj->activeInHierarchy();
}

double median(std::vector<double> values) {
  std::sort(values.begin(), values.end());
  return values[values.size() / 2];
}

// A copy of the shipped content with one small walkable box added away from every level: the
// scene's walkable geometry is no longer what the build baked, as after a player's change.
std::filesystem::path changedContent() {
  const std::filesystem::path copy = makeFolder();
  std::filesystem::copy(std::filesystem::path(SIGHTLINE_SOURCE_DIR) / "content", copy,
                        std::filesystem::copy_options::recursive);
  const std::filesystem::path scene = copy / "scenes" / "GamePlay.json";
  nlohmann::json gamePlay = nlohmann::json::parse(std::ifstream(scene));
  gamePlay["objects"].push_back(nlohmann::json::parse(R"({"name": "ChangedContent", "active": false,
    "position": [200, 0, 300], "children": [{"name": "Box", "components": [
      {"type": "BoxCollider", "size": [2, 1, 2], "navigationStatic": true}]}]})"));
  std::ofstream(scene) << gamePlay.dump();
  return copy;
}

// Loads the level through "Loading" as many times as the benchmark runs; with `freshCache` the
// data folder's navigation cache is emptied before each load, so every load bakes.
void measureLoads(benchmark::State& state, std::optional<std::filesystem::path> content, bool freshCache) {
  const int level = static_cast<int>(state.range(0));
  const std::filesystem::path data = makeFolder();
  {
    sl::GameRuntime runtime({content, 1});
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
      // Tearing the last run down (which finishes its background bake) and making a fresh engine
      // is no part of the load.
      state.PauseTiming();
      current.reset();
      if (freshCache) std::filesystem::remove_all(data / "navigation");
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

void BM_LevelLoadThroughLoading(benchmark::State& state) { measureLoads(state, std::nullopt, false); }

void BM_LevelFirstLoadWithoutCache(benchmark::State& state) {
  const std::filesystem::path content = changedContent();
  measureLoads(state, content, true);
  std::filesystem::remove_all(content);
}
BENCHMARK(BM_LevelFirstLoadWithoutCache)->DenseRange(0, 9)->Iterations(3)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_LevelLoadThroughLoading)->DenseRange(0, 9)->Iterations(5)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

#include "QuietBenchmarkMain.h"
