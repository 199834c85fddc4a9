#pragma once
#include <filesystem>
#include <string>
#include <vector>

#include "app/ReplayFile.h"
#include "app/StateDigest.h"
#include "platform/engine/EngineService.h"

namespace sl {

class Engine;

// Records a run as it plays: every device change and acting console command by the step it
// reached the game before, a check byte after every step and the named state digest once a
// second of game steps. finish() writes the file.
class ReplayRecorder : public EngineService {
public:
  static constexpr ServicePhase phase = ServicePhase::Recording;

  // Services go with their engine, all at once: none reaches another when it goes (the input
  // service's recorder callback goes with it).
  explicit ReplayRecorder(Engine& engine) : engine_(engine), digest_(engine) {}

  // Starts recording into `file` with this header (its build, content and seed already set);
  // what happened before this is not part of the run.
  void start(std::filesystem::path file, ReplayFile::Header header, double stepSeconds);
  bool recording() const { return recording_; }
  // Writes the file; throws std::runtime_error when it cannot. Between steps it adds a digest of
  // the last step; `midStep` (a scene being replaced inside a step) leaves that out, since the
  // world has moved on from the last whole step.
  void finish(bool midStep = false);
  const ReplayFile& replay() const { return replay_; }

  // For ConsoleContext::around: notes a command that acts on the game, and keeps the device
  // changes it makes out of the record (replaying the command makes them again).
  void aroundCommand(const std::vector<std::string>& words, const std::function<void()>& run);
  // Commands that only advance time, check or write files: not part of a replay.
  static bool passive(const std::string& command);

  void beforeStep(Engine&) override;
  void afterStep(Engine&) override;

private:
  void digest();

  Engine& engine_;
  StateDigest digest_;
  std::filesystem::path file_;
  ReplayFile replay_;
  ReplayFile::StepInput pending_;
  std::uint64_t digestEvery_ = 60;
  bool recording_ = false;
  bool inCommand_ = false;
};

}  // namespace sl
