#pragma once
#include <functional>
#include <utility>

#include "platform/engine/EngineService.h"

namespace sl {

class Engine;

// The way from a result window to the replay viewer, which lives with the application: the
// window asks to watch the level run that just ended; the viewer, when the application has one,
// takes the ask between two steps.
class ReplayRequests : public EngineService {
public:
  static constexpr ServicePhase phase = ServicePhase::ReplayRequests;

  explicit ReplayRequests(Engine&) {}

  // Whether a run can be watched now (a windowed player's run keeps them); false without a viewer.
  bool watchable() const { return watchable_ && watchable_(); }
  void setWatchable(std::function<bool()> watchable) { watchable_ = std::move(watchable); }

  void askToWatch() { asked_ = true; }
  // The ask, once: true when one came since the last take.
  bool takeAsk() { return std::exchange(asked_, false); }

private:
  std::function<bool()> watchable_;
  bool asked_ = false;
};

}  // namespace sl
