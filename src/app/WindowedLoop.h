#pragma once
#include <functional>

namespace sl {

class Display;
class Engine;

// The game's main loop in a window: events, the fixed simulation steps that the real time
// passed makes due, and the picture between the last two steps, until the window closes or
// the game quits. Frames are paced by vsync and by the application's target frame rate when
// that is below the display's.
class WindowedLoop {
public:
  // A frame longer than this (a breakpoint, a dragged window) counts as this long, so the game
  // does not run a burst of steps to catch up.
  static constexpr double kMaxFrameSeconds = 0.1;

  // `stepSeconds`: the simulation's fixed step, as headless runs use it.
  WindowedLoop(Engine& engine, Display& display, double stepSeconds)
      : engine_(engine), display_(display), stepSeconds_(stepSeconds) {}

  // Returns when the player closed the window or something quit the game.
  void run();

  // Called after each frame's steps, before its picture (what --watch looks with).
  void setAfterSteps(std::function<void()> afterSteps) { afterSteps_ = std::move(afterSteps); }

  // Who sets the pace of simulated time (the replay viewer): `owed` turns each frame's real
  // seconds into the simulated seconds owed for them (0 holds time still), and `mayStep` is
  // asked before each step. None: real time, every step.
  void setPace(std::function<double(double realSeconds)> owed, std::function<bool()> mayStep) {
    owed_ = std::move(owed);
    mayStep_ = std::move(mayStep);
  }

  // One frame of a scripted run: events, one step of `seconds`, and its picture unless the
  // window is minimised or invisible. False once the loop should end.
  bool frame(double seconds);

  // One frame after `realSeconds` of real time: events, every fixed step now due (none while a
  // background load is in flight: simulated time waits for it), and the picture blended between
  // the last two steps. False once the loop should end.
  bool realFrame(double realSeconds);

private:
  bool quitting() const;
  // Events; false when the loop should end instead of stepping.
  bool takeEvents();
  // The picture, poses `blend` of the way from the previous step to the latest.
  bool show(float blend);
  // Vsync is on and the display refreshes at most `fps` times a second.
  bool vsyncPacesAtLeast(int fps) const;

  Engine& engine_;
  Display& display_;
  double stepSeconds_;
  // Real time not yet simulated, less than one step after each frame.
  double owedSeconds_ = 0.0;
  std::function<void()> afterSteps_;
  std::function<double(double)> owed_;
  std::function<bool()> mayStep_;
};

}  // namespace sl
