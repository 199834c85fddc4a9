// A level's bot run played back from its recording against the same run played live, headless
// at the fixed 1/60 s step from the scene's load to the level's end: the replay checks a byte of
// state after every step and the named digest every second, which is all it adds. Reported:
// live_over_replay, the live run's time over the replay's (target: at least 0.9), and the
// recording's size per minute of steps (target: at most 20 KB).
#include <benchmark/benchmark.h>

#include <chrono>
#include <sstream>

#include "app/CampaignRun.h"
#include "app/GameRuntime.h"
#include "app/ReplayRecorder.h"
#include "app/ReplaySession.h"
#include "app/TempRoot.h"
#include "platform/engine/Engine.h"

namespace {

using Clock = std::chrono::steady_clock;
constexpr double kStep = 1.0 / 60.0;
constexpr std::uint64_t kSeed = 1;

// One live run of the level; with `recording`, recorded into it.
double playLive(int level, const std::filesystem::path* recording) {
  sl::TempRoot data("sightline-bench-replay");
  sl::GameRuntime runtime({std::nullopt, kSeed});
  runtime.openStore(data.path());
  sl::Engine engine;
  const auto start = Clock::now();
  sl::CampaignRun::play(
      engine, level, kStep, [&] { engine.step(kStep); },
      [&] {
        if (recording)
          engine.service<sl::ReplayRecorder>().start(*recording, sl::ReplaySession::header(engine, kStep, "GamePlay"),
                                                     kStep);
      });
  const double seconds = std::chrono::duration<double>(Clock::now() - start).count();
  if (recording) engine.service<sl::ReplayRecorder>().finish();
  return seconds;
}

double playBack(const sl::ReplayFile& replay) {
  sl::TempRoot data("sightline-bench-replay");
  sl::GameRuntime runtime({std::nullopt, replay.header.seed});
  runtime.openStore(data.path());
  sl::Engine engine;
  std::ostringstream out;
  const auto start = Clock::now();
  if (sl::ReplaySession::playHeadless(engine, replay, out)) throw std::runtime_error("the replay diverged");
  return std::chrono::duration<double>(Clock::now() - start).count();
}

void BM_ReplayAgainstLive(benchmark::State& state) {
  const int level = static_cast<int>(state.range(0));
  sl::TempRoot folder("sightline-bench-replay-file");
  const std::filesystem::path file = folder.path() / "run.replay";
  playLive(level, &file);
  const sl::ReplayFile replay = sl::ReplayFile::load(file);
  double live = 0.0, played = 0.0;
  for (auto _ : state) {
    live += playLive(level, nullptr);
    played += playBack(replay);
  }
  state.counters["live_over_replay"] = played > 0.0 ? live / played : 0.0;
  state.counters["steps"] = static_cast<double>(replay.steps);
  state.counters["kb_per_min"] = static_cast<double>(std::filesystem::file_size(file)) / 1024.0 /
                                 (static_cast<double>(replay.steps) * kStep / 60.0);
}
BENCHMARK(BM_ReplayAgainstLive)->Arg(2)->Arg(8)->Iterations(3)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

#include "QuietBenchmarkMain.h"
