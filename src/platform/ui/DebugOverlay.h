#pragma once
#include <glm/vec2.hpp>

namespace sl {

class Engine;

// Draws the frame's debug lines and labels (DebugDraw) as seen by the main camera, over the
// scene and under the widgets. Between Window::beginFrame and the widgets' drawFrame.
class DebugOverlay {
public:
  static void draw(Engine& engine, glm::ivec2 drawableSize);
};

}  // namespace sl
