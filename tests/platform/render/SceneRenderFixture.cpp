/*
 * Registers the render and animation components and opens the window in the constructor, before a
 * test can load a scene. Drawing steps the engine first, so the captured picture shows the state
 * after that step.
 */
#include "SceneRenderFixture.h"

#include "platform/anim/AnimRegistration.h"
#include "platform/render/RenderRegistration.h"
#include "platform/render/RenderService.h"

namespace sl::testing {

SceneRenderTest::SceneRenderTest() {
  registerRenderComponents();
  registerAnimComponents();
  WindowOptions options;
  options.size = {kWidth, kHeight};
  options.allowOffscreen = true;
  options.vsync = false;
  window_ = std::make_unique<Window>(options);
}

void SceneRenderTest::drawFrame() {
  frames(1);
  window_->beginFrame();
  engine().service<RenderService>().draw(*window_);
  window_->endFrame();
  frame_ = window_->capture();
}

}  // namespace sl::testing
