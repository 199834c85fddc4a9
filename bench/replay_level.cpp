// A level's bot run played back from its recording against the same run played live, headless
// at the fixed 1/60 s step from the scene's load to the level's end: the replay checks a byte of
// state after every step and the named digest every second, which is all it adds. Reported:
// live_over_replay, the live run's CPU time over the replay's (target: at least 0.9), and the
// recording's size per minute of steps (target: at most 20 KB), also for a person's busy minute.
#include <benchmark/benchmark.h>

#include <time.h>

#include <sstream>

#include "app/CampaignRun.h"
#include "app/GameRuntime.h"
#include "app/ReplayRecorder.h"
#include "app/ReplaySession.h"
#include "app/TempRoot.h"
#include "platform/engine/Engine.h"

namespace {

constexpr double kStep = 1.0 / 60.0;

// The process's CPU seconds: on a machine others share, wall time would measure their load too.
double cpuSeconds() {
  timespec now{};
  clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
  return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9;
}
constexpr std::uint64_t kSeed = 1;

// One live run of the level; with `recording`, recorded into it.
double playLive(int level, const std::filesystem::path* recording) {
  sl::TempRoot data("sightline-bench-replay");
  sl::GameRuntime runtime({std::nullopt, kSeed});
  runtime.openStore(data.path());
  sl::Engine engine;
  const double start = cpuSeconds();
  sl::CampaignRun::play(
      engine, level, kStep, [&] { engine.step(kStep); },
      [&] {
        if (recording)
          engine.service<sl::ReplayRecorder>().start(*recording, sl::ReplaySession::header(engine, kStep, "GamePlay"),
                                                     kStep);
      });
  const double seconds = cpuSeconds() - start;
  if (recording) engine.service<sl::ReplayRecorder>().finish();
  return seconds;
}

double playBack(const sl::ReplayFile& replay) {
  sl::TempRoot data("sightline-bench-replay");
  sl::GameRuntime runtime({std::nullopt, replay.header.seed});
  runtime.openStore(data.path());
  sl::Engine engine;
  std::ostringstream out;
  const double start = cpuSeconds();
  if (sl::ReplaySession::playHeadless(engine, replay, out)) throw std::runtime_error("the replay diverged");
  return cpuSeconds() - start;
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

// A person's minute: the mouse moving in every step, a key or button change every half second,
// and a second's digest of a busy level (30 soldiers' fields): the file's size per minute.
void BM_PersonsMinuteOnFile(benchmark::State& state) {
  sl::ReplayFile file;
  file.header.build = sl::ReplayFile::currentBuild();
  file.steps = 3600;
  std::uint64_t noise = 12345;
  auto next = [&] { return (noise = noise * 6364136223846793005ull + 1442695040888963407ull) >> 33; };
  for (std::uint64_t step = 1; step <= file.steps; ++step) {
    file.stepChecks.push_back(static_cast<std::uint8_t>(next()));
    auto& events = file.inputs[step].events;
    events.push_back(
        {.kind = sl::InputEvent::Kind::Motion, .value = {float(int(next() % 41) - 20), float(int(next() % 15) - 7)}});
    if (step % 30 == 0)
      events.push_back({.kind = sl::InputEvent::Kind::MouseButton, .code = 0, .down = step % 60 == 0});
    if (step % 60 == 0) {
      auto& digest = file.digests[step];
      digest.whole = next();
      for (int f = 0; f < 30 * 25; ++f)
        digest.fields.push_back(static_cast<std::uint8_t>(f % 7 == 0 ? next() : static_cast<std::uint64_t>(f)));
    }
  }
  std::size_t bytes = 0;
  for (auto _ : state) bytes = file.encode().size();
  state.counters["kb_per_min"] = static_cast<double>(bytes) / 1024.0;
}
BENCHMARK(BM_PersonsMinuteOnFile)->Iterations(3)->Unit(benchmark::kMillisecond);

}  // namespace

#include "QuietBenchmarkMain.h"
