#pragma once
#include <filesystem>
#include <functional>
#include <optional>
#include <ostream>
#include <string>

#include "app/ReplayFile.h"
#include "app/RunOptions.h"

namespace sl {

class Engine;
struct Clock;

// Putting a replay together around a run: the header a recording starts with, and playing a
// recorded file back headless or in a window.
class ReplaySession {
public:
  // This run's header: build, content, seed, the settings that change play and the persistent
  // values it starts from. `scene`: the scene loaded before the first step, if any. `clock`:
  // the engine's clocks before the run's first step (the engine's own when it has not begun).
  static ReplayFile::Header header(Engine& engine, double stepSeconds, const std::optional<std::string>& scene);
  static ReplayFile::Header header(Engine& engine, double stepSeconds, const std::optional<std::string>& scene,
                                   const Clock& clock);

  // Plays options.replay back from a fresh data folder; 0 when it ran to its end as recorded,
  // 1 when it diverged or was refused (one line on `err` says why).
  static int play(const RunOptions& options, std::ostream& out, std::ostream& err);

  // Plays `replay` in `engine` (headless, a step at a time) until it ends or diverges; the
  // divergence message, if any. Sets up what the header holds first. `afterStep` runs after
  // each step with the step's number (a test changing the game under the replay).
  static std::optional<std::string> playHeadless(
      Engine& engine, ReplayFile replay, std::ostream& out,
      const std::function<void(Engine&, std::uint64_t step)>& afterStep = {});
  // Applies the header's settings and store values before the first step.
  static void prepare(Engine& engine, const ReplayFile::Header& header);
  // The digest of the world now, as "step N (t = S s): digest HEX".
  static std::string ending(Engine& engine, std::uint64_t steps);
};

}  // namespace sl
