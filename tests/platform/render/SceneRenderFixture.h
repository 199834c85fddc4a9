#pragma once
#include <memory>
#include <string>

#include "platform/render/Window.h"
#include "testing/ContentFolder.h"
#include "testing/EngineFixture.h"

namespace sl::testing {

// An engine with the render and animation components registered, a content folder of its own,
// and a small window (offscreen when there is no display) to draw its cameras into.
class SceneRenderTest : public EngineTest {
protected:
  static constexpr int kWidth = 96;
  static constexpr int kHeight = 64;

  SceneRenderTest();

  // Steps one frame, draws it and captures the picture.
  void drawFrame();
  glm::u8vec4 pixel(int x, int y) const { return frame_.pixel(x, y); }
  glm::u8vec4 centre() const { return pixel(kWidth / 2, kHeight / 2); }

  ContentFolder content_;
  std::unique_ptr<Window> window_;
  Image frame_;
};

}  // namespace sl::testing
