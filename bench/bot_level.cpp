// A level played by the bot headless at the fixed 1/60 s step, as the campaign report plays it:
// how many times faster than real time the play runs from the level's start to its end (or the
// 10-minute limit), and the whole run with the scene's load counted in.
// Target: the play at least 500 times faster than real time.
#include <benchmark/benchmark.h>

#include <chrono>
#include <filesystem>
#include <memory>

#include "app/CampaignRun.h"
#include "app/Modules.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Random.h"
#include "platform/store/KeyValueStore.h"
#include "platform/store/Prefs.h"

namespace {

using Clock = std::chrono::steady_clock;
constexpr double kStep = 1.0 / 60.0;

void BM_BotPlaysLevel(benchmark::State& state) {
  sl::registerModules();
  const int level = static_cast<int>(state.range(0));
  double gameSeconds = 0.0, playWall = 0.0, wholeWall = 0.0;
  bool cleared = false;
  for (auto _ : state) {
    state.PauseTiming();
    const std::filesystem::path folder =
        std::filesystem::temp_directory_path() / ("sightline-bench-bot-" + std::to_string(level));
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder);
    auto store = sl::KeyValueStore::open(folder / "prefs.sqlite3");
    sl::Prefs::use(store.get());
    sl::Random::seed(1);
    state.ResumeTiming();
    {
      sl::Engine engine;
      int frame = 0;
      const auto start = Clock::now();
      // The first two frames load the scene and start the level; the rest are the play.
      Clock::time_point playStart = start;
      const sl::RunResult result = sl::CampaignRun::play(engine, level, kStep, [&] {
        if (frame++ == 2) playStart = Clock::now();
        engine.step(kStep);
      });
      const auto end = Clock::now();
      gameSeconds += result.seconds;
      playWall += std::chrono::duration<double>(end - playStart).count();
      wholeWall += std::chrono::duration<double>(end - start).count();
      cleared = result.cleared;
    }
    state.PauseTiming();
    sl::Prefs::use(nullptr);
    store.reset();
    std::filesystem::remove_all(folder);
    state.ResumeTiming();
  }
  state.counters["game_s"] = gameSeconds / static_cast<double>(state.iterations());
  state.counters["play_x_realtime"] = playWall > 0.0 ? gameSeconds / playWall : 0.0;
  state.counters["whole_x_realtime"] = wholeWall > 0.0 ? gameSeconds / wholeWall : 0.0;
  state.counters["cleared"] = cleared;
}
BENCHMARK(BM_BotPlaysLevel)->DenseRange(0, 9)->Iterations(2)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

#include "QuietBenchmarkMain.h"
