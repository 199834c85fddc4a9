#pragma once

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
};

}  // namespace sl
