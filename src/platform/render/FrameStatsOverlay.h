#pragma once

namespace sl {

class FrameStats;

// A small corner panel with frame time and draw calls, drawn through Dear ImGui; toggled by the
// app for development.
class FrameStatsOverlay {
public:
  // Between Window::beginFrame and endFrame, on a window with UI.
  static void draw(const FrameStats& stats);
};

}  // namespace sl
