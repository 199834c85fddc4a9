#pragma once
#include <filesystem>
#include <memory>
#include <string>

#include <glm/vec4.hpp>

#include "platform/render/Image.h"
#include "platform/render/Window.h"
#include "platform/ui/UiDrawer.h"
#include "testing/ContentFolder.h"
#include "testing/EngineFixture.h"
#include "testing/PixelMatch.h"

namespace sl::testing {

// A small offscreen window with Dear ImGui and the UI drawer over a headless engine: load a
// scene, draw a frame over a plain background, read its pixels.
class UiDrawTest : public EngineTest {
protected:
  static constexpr int kWidth = 160;
  static constexpr int kHeight = 120;

  void SetUp() override;
  void TearDown() override;

  // One frame: the engine steps, the window clears to `background` and the widgets draw.
  void draw(glm::vec4 background = {0.f, 0.f, 0.f, 1.f});
  // (0, 0) is the top-left pixel.
  glm::u8vec4 pixel(int x, int y) const { return frame_.pixel(x, y); }
  const Image& frame() const { return frame_; }

  ContentFolder content_;
  std::unique_ptr<Window> window_;
  UiDrawer drawer_;

private:
  Image frame_;
};

// Channels within a tolerance, for blended edges and tints.
inline ::testing::AssertionResult near(glm::u8vec4 actual, glm::u8vec4 expected, int tolerance = 4) {
  return pixelNear(actual, expected, tolerance);
}

}  // namespace sl::testing
