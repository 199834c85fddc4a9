#pragma once
#include <array>
#include <filesystem>
#include <memory>
#include <optional>
#include <sstream>
#include <string>

#include "platform/engine/EngineService.h"
#include "platform/input/InputEvent.h"

namespace sl {

class Engine;
class KeyValueStore;
class TempRoot;

// Plays the level run that just ended back in the game's own window when its result window
// asks ("WATCH REPLAY"), and returns to that window on Escape with the game as it was. The
// replay rebuilds the level from its record in the same engine; coming back, it plays the rest
// of the record at once, which leaves the world exactly as the run left it (the state digests
// check it), and the player's store is never written meanwhile: the replay writes into a store
// of its own. Space pauses, Left and Right step the speed through x0.25, x1 and x4, C turns the
// free camera on and off.
class ReplayViewer : public EngineService {
public:
  static constexpr ServicePhase phase = ServicePhase::Viewer;
  static constexpr std::array<double, 3> kSpeeds{0.25, 1.0, 4.0};
  static constexpr std::size_t kNormalSpeed = 1;

  explicit ReplayViewer(Engine& engine);
  ~ReplayViewer() override;

  // The result windows offer the runs LevelRuns keeps (see ReplayRequests).
  void offerLevelRuns();

  // Between two frames: takes an ask to watch, comes back when Escape asked, flies the free
  // camera; the simulated seconds owed for `realSeconds` (scaled by the speed, none while paused
  // or at the end; `realSeconds` itself while not watching).
  double owed(double realSeconds);
  // Whether the next step may run: not while paused, coming back or at the record's end.
  bool mayStep() const;
  // For runs that step by frames (scripts): the steps of `stepSeconds` due for a frame of them.
  int stepsDue(double stepSeconds);

  bool viewing() const { return viewing_; }
  bool paused() const { return paused_; }
  double speed() const { return kSpeeds[speed_]; }
  // A live device change while watching: the viewer's keys, or the free camera's.
  void feed(const InputEvent& event);
  // "REPLAY 0:42 / 1:10  x4  PAUSED  FREE CAMERA": what the bar over the picture shows.
  std::string bar() const;
  void drawBar() const;

private:
  void begin();
  void end();
  void setSpeed(std::size_t speed);
  std::string speedText() const;

  Engine& engine_;
  bool viewing_ = false;
  bool paused_ = false;
  bool returning_ = false;
  std::size_t speed_ = kNormalSpeed;
  double stepSeconds_ = 1.0 / 60.0;
  double owedSteps_ = 0.0;
  std::uint64_t totalSteps_ = 0;
  std::unique_ptr<TempRoot> scratch_;
  std::unique_ptr<KeyValueStore> store_;
  KeyValueStore* playerStore_ = nullptr;
  std::ostringstream commandOutput_;
};

}  // namespace sl
