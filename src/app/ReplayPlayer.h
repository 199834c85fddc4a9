#pragma once
#include <optional>
#include <ostream>
#include <string>

#include "app/ReplayFile.h"
#include "app/StateDigest.h"
#include "platform/engine/EngineService.h"

namespace sl {

class Engine;

// Plays a recorded run back: before each step it hands the input service the recorded device
// changes (live input is closed) and runs the recorded console commands; after each step it
// compares the step's check byte and, where the record has one, the named state digest. At the
// first difference it notes where the run left the record and, at the next named digest (or at
// once when the difference is there), the first differing field it can find, and asks to quit.
class ReplayPlayer : public EngineService {
public:
  static constexpr ServicePhase phase = ServicePhase::Playback;

  // Services go with their engine, all at once: none reaches another when it goes.
  explicit ReplayPlayer(Engine& engine) : engine_(engine), digest_(engine) {}

  // Starts playing `replay` from the next step. Commands print to `out`. `quitAtEnd` false
  // leaves the game running when the replay ends (the viewer returns from it).
  void start(ReplayFile replay, std::ostream& out, bool quitAtEnd = true);
  // Lets the world go on without the record: live input opens again.
  void stop();
  bool playing() const { return playing_; }
  // Every recorded step has run (or the run diverged).
  bool finished() const { return divergence_ || steps_ >= replay_.steps; }
  // "replay diverged at step N (t = S s): FIELD", once it has.
  const std::optional<std::string>& divergence() const { return divergence_; }
  std::uint64_t steps() const { return steps_; }

  // Why this build refuses the header, or none: another format, build or content.
  static std::optional<std::string> refusal(const ReplayFile::Header& header, bool checkBuild);

  void beforeStep(Engine&) override;
  void afterStep(Engine&) override;

private:
  void compare(const ReplayFile::Digest& recorded);
  void diverge(const std::string& field);

  Engine& engine_;
  StateDigest digest_;
  ReplayFile replay_;
  std::ostream* out_ = nullptr;
  std::uint64_t steps_ = 0;
  bool playing_ = false;
  bool quitAtEnd_ = true;
  // The first step whose check byte differed, and its time, while the field is not yet named.
  std::optional<std::uint64_t> leftAt_;
  double leftAtSeconds_ = 0.0;
  std::optional<std::string> divergence_;
};

}  // namespace sl
