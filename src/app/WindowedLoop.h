#pragma once

namespace sl {

class Display;
class Engine;

// The game's main loop in a window: events, one engine step of the real time that passed, the
// picture, until the window closes or the game quits. Frames are paced by vsync and by the
// application's target frame rate when that is below the display's.
class WindowedLoop {
public:
  // A frame longer than this (a breakpoint, a dragged window, a slow load) counts as this long,
  // so the game never jumps through walls to catch up.
  static constexpr double kMaxFrameSeconds = 0.1;

  WindowedLoop(Engine& engine, Display& display) : engine_(engine), display_(display) {}

  // Returns when the player closed the window or something quit the game.
  void run();

  // One frame: events, a step of `seconds`, and the picture unless the window is minimised or
  // invisible.
  // False once the loop should end.
  bool frame(double seconds);

private:
  bool quitting() const;
  // Vsync is on and the display refreshes at most `fps` times a second.
  bool vsyncPacesAtLeast(int fps) const;

  Engine& engine_;
  Display& display_;
};

}  // namespace sl
