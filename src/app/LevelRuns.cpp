/*
 * Cuts play into level runs and writes each one as a replay. beforeStep saves the clock as a step
 * begins; sceneActivating, reached later in that step, ends the open run and, when the arriving
 * scene is the level, seeds the random streams and starts the recorder from the saved clock.
 * finishRun closes the recording and prunes the folder. The optional recording_ ties them
 * together: it holds a path while a run is open.
 */
#include "app/LevelRuns.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <ctime>

#include "app/ReplayRecorder.h"
#include "app/ReplaySession.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"
#include "platform/engine/Random.h"

namespace sl {
namespace {

// "20270104-051502-0003.replay": the wall clock names the file only; nothing in play reads it.
std::string fileName(std::uint64_t run) {
  const std::time_t now = std::chrono::system_clock::to_time_t(std::chrono::system_clock::now());
  std::tm local{};
  localtime_r(&now, &local);
  char stamp[32];
  std::strftime(stamp, sizeof stamp, "%Y%m%d-%H%M%S", &local);
  char name[64];
  // The counter takes four digits, so run 10003 is written as 0003; the stamp before it keeps the
  // names in time order.
  std::snprintf(name, sizeof name, "%s-%04llu.replay", stamp, static_cast<unsigned long long>(run % 10000));
  return name;
}

}  // namespace

void LevelRuns::keepIn(std::filesystem::path folder, double stepSeconds) {
  folder_ = std::move(folder);
  stepSeconds_ = stepSeconds;
}

void LevelRuns::beforeStep(Engine& engine) { beforeStep_ = engine.clock(); }

void LevelRuns::sceneActivating(Engine& engine, const std::string& name) {
  if (!folder_ || paused_) return;
  // Loading the level again also comes through here, so a restart closes one replay and opens the
  // next.
  finishRun(true);
  if (name != kLevelScene) return;
  ++runs_;
  // A seed of the run's own: the menus' draws before it stay out of its play.
  Random::seed(Random::bits(RandomStream::Effects) ^ runs_);
  recording_ = *folder_ / fileName(runs_);
  // This step already began in the old scene; the replay begins at its start, then loads.
  engine.service<ReplayRecorder>().start(
      *recording_, ReplaySession::header(engine, stepSeconds_, std::string(kLevelScene), beforeStep_), stepSeconds_);
}

std::optional<std::filesystem::path> LevelRuns::finishRun(bool midStep) {
  if (!recording_) return std::nullopt;
  std::optional<std::filesystem::path> file = std::move(recording_);
  // A moved-from optional still holds a value, so without the reset recordingRun() would stay
  // true.
  recording_.reset();
  try {
    engine_.service<ReplayRecorder>().finish(midStep);
  } catch (const std::runtime_error& error) {
    Log::warning(std::string("the level run was not kept: ") + error.what());
    return std::nullopt;
  }
  lastRun_ = file;
  prune();
  return file;
}

std::vector<std::filesystem::path> LevelRuns::kept(const std::filesystem::path& folder) {
  std::vector<std::filesystem::path> files;
  std::error_code error;
  for (auto it = std::filesystem::directory_iterator(folder, error);
       !error && it != std::filesystem::directory_iterator(); it.increment(error))
    if (it->path().extension() == ".replay" && it->is_regular_file(error)) files.push_back(it->path());
  std::sort(files.begin(), files.end());
  return files;
}

void LevelRuns::prune() const {
  std::vector<std::filesystem::path> files = kept(*folder_);
  std::error_code error;
  // With 12 replays, i + 10 < 12 removes indexes 0 and 1; adding on the left avoids an unsigned
  // wrap when fewer than ten exist.
  for (std::size_t i = 0; i + kKept < files.size(); ++i) std::filesystem::remove(files[i], error);
}

}  // namespace sl
