#pragma once

struct ImDrawList;

namespace sl {

class InputService;

// Draws the on-screen touch controls through Dear ImGui: translucent round buttons that light up
// while held, with their names, and the move stick's ring and knob. Nothing while they are
// hidden. Between Window::beginFrame and endFrame, after the UI, so the controls lie on top.
class TouchControlsOverlay {
public:
  static void draw(const InputService& input);
  // Into a given list; the display size is ImGui's, which may differ from the input's screen
  // size in pixels on high-density screens.
  static void draw(const InputService& input, ImDrawList& list);
};

}  // namespace sl
