// A headless frame of the shipped scenes, as `sightline --headless` runs them: every service and
// component of "MainMenu" (a screen of buttons under a still pointer) and "GamePlay" (its level
// geometry, the player and the HUD), without rendering or sound. Targets: under 10 µs a frame
// for either, so a fixed-step run of a level (the bot, balancing, tests) is bound by gameplay.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <stdexcept>

#include "ScratchFolder.h"
#include "app/GameRuntime.h"
#include "platform/engine/Engine.h"
#include "platform/engine/SceneManager.h"

namespace {

void BM_SceneFrame(benchmark::State& state, const char* scene) {
  const std::filesystem::path data = makeFolder();
  {
    sl::GameRuntime runtime({std::nullopt, 1});  // the source tree's content
    if (!runtime.openStore(data)) throw std::runtime_error("no store in " + data.string());
    sl::Engine engine;
    engine.scenes().load(scene);
    // Past the load and the first frame's starts, into the steady frame.
    for (int i = 0; i < 60; ++i) engine.step(1.0 / 60.0);
    if (engine.scenes().activeSceneName() != scene) throw std::runtime_error(std::string("no scene ") + scene);
    for (auto _ : state) engine.step(1.0 / 60.0);
  }
  std::filesystem::remove_all(data);
}
BENCHMARK_CAPTURE(BM_SceneFrame, MainMenu, "MainMenu")->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_SceneFrame, GamePlay, "GamePlay")->Unit(benchmark::kMicrosecond);

}  // namespace

#include "QuietBenchmarkMain.h"
