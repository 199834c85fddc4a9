#include "UiDrawFixture.h"

#include <epoxy/gl.h>

#include <cstdlib>

#include "platform/engine/Content.h"
#include "platform/input/InputModule.h"
#include "platform/input/InputService.h"
#include "platform/ui/UiRegistration.h"

namespace sl::testing {

void UiDrawTest::SetUp() {
  registerUiComponents();
  registerInputModule();
  oldContent_ = Content::directory();
  Content::setDirectory(content_.path());
  WindowOptions options;
  options.size = {kWidth, kHeight};
  options.allowOffscreen = true;
  options.vsync = false;
  options.ui = true;
  window_ = std::make_unique<Window>(options);
  drawer_.init();
  engine().service<InputService>().setScreenSize(window_->size());
}

void UiDrawTest::TearDown() {
  drawer_.shutdown();
  window_.reset();
  Content::setDirectory(oldContent_);
}

void UiDrawTest::draw(glm::vec4 background) {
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

::testing::AssertionResult near(glm::u8vec4 actual, glm::u8vec4 expected, int tolerance) {
  for (int i = 0; i < 3; ++i)
    if (std::abs(int(actual[i]) - int(expected[i])) > tolerance)
      return ::testing::AssertionFailure() << "pixel (" << int(actual.r) << ", " << int(actual.g) << ", "
                                           << int(actual.b) << ") is not near (" << int(expected.r) << ", "
                                           << int(expected.g) << ", " << int(expected.b) << ")";
  return ::testing::AssertionSuccess();
}

}  // namespace sl::testing
