/*
 * Draws the UI of a test scene with OpenGL in a window that may be offscreen, and keeps a capture
 * of the result for the test to examine.
 */
#include "UiDrawFixture.h"

#include <epoxy/gl.h>

#include "platform/input/InputModule.h"
#include "platform/input/InputService.h"
#include "platform/ui/UiRegistration.h"

namespace sl::testing {

void UiDrawTest::SetUp() {
  registerUiComponents();
  registerInputModule();
  WindowOptions options;
  options.size = {kWidth, kHeight};
  options.allowOffscreen = true;
  options.vsync = false;
  options.ui = true;
  window_ = std::make_unique<Window>(options);
  // Comes after the window, whose OpenGL context the drawer needs.
  drawer_.init();
  engine().service<InputService>().setScreenSize(window_->size());
}

void UiDrawTest::TearDown() {
  // The drawer goes first, while the window's context still exists.
  drawer_.shutdown();
  window_.reset();
}

void UiDrawTest::draw(glm::vec4 background) {
  // Runs the engine for a frame first, so the picture shows the scene after its update.
  frames(1);
  window_->pollEvents();
  window_->beginFrame();
  const glm::ivec2 pixels = window_->drawableSize();
  glViewport(0, 0, pixels.x, pixels.y);
  glClearColor(background.r, background.g, background.b, background.a);
  glClear(GL_COLOR_BUFFER_BIT);
  drawer_.drawFrame(engine(), pixels);
  window_->endFrame();
  frame_ = window_->capture();
}

}  // namespace sl::testing
