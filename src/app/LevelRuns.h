#pragma once
#include <cstdint>
#include <filesystem>
#include <optional>
#include <vector>

#include "platform/engine/EngineService.h"
#include "platform/engine/Time.h"

namespace sl {

class Engine;

// Keeps the player's last level runs as replays: each run of "GamePlay", from the step its
// scene arrives to the step another scene replaces it (or the game ends), is recorded into the
// folder given, which keeps the newest kKept. Each run begins its random streams from a seed of
// its own, kept in its replay, so what came before in the menus cannot shift its draws.
class LevelRuns : public EngineService {
public:
  static constexpr ServicePhase phase = ServicePhase::LevelRuns;
  static constexpr std::size_t kKept = 10;
  static constexpr const char* kLevelScene = "GamePlay";

  explicit LevelRuns(Engine& engine) : engine_(engine) {}

  // Starts keeping runs in `folder` (made when the first run ends), at the fixed `stepSeconds`.
  void keepIn(std::filesystem::path folder, double stepSeconds);
  // No later run is kept (the one being recorded goes on until it ends).
  void stopKeeping() { folder_.reset(); }
  // Where this run of the game keeps level runs when it does (its data folder's replays/).
  void setHome(std::filesystem::path folder) { home_ = std::move(folder); }
  const std::optional<std::filesystem::path>& home() const { return home_; }
  // Ends the run being recorded, if any, and writes its replay; the file, or none. `midStep`:
  // called inside a step (see ReplayRecorder::finish).
  std::optional<std::filesystem::path> finishRun(bool midStep = false);
  // A level run is being recorded now (its result window can offer to watch it).
  bool recordingRun() const { return recording_.has_value(); }
  // While paused no run begins (a replay being watched loads the level without being one).
  void setPaused(bool paused) { paused_ = paused; }
  // The replay of the latest run that ended, if one was written.
  const std::optional<std::filesystem::path>& lastRun() const { return lastRun_; }

  // The folder's replays, oldest first (their names begin with the time they were recorded).
  static std::vector<std::filesystem::path> kept(const std::filesystem::path& folder);

  void beforeStep(Engine&) override;
  void sceneActivating(Engine&, const std::string& name) override;

private:
  void prune() const;

  Engine& engine_;
  std::optional<std::filesystem::path> folder_;
  std::optional<std::filesystem::path> home_;
  double stepSeconds_ = 1.0 / 60.0;
  Clock beforeStep_;
  std::optional<std::filesystem::path> recording_;
  std::optional<std::filesystem::path> lastRun_;
  std::uint64_t runs_ = 0;
  bool paused_ = false;
};

}  // namespace sl
