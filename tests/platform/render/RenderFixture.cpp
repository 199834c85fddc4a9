/*
 * Sets up a small window, a texture folder and a renderer for tests that draw real pictures and
 * read back their pixels. A test makes materials and draw items, passes them to render, then reads
 * pixels from the captured frame, which stays until the next capture replaces it.
 */
#include "RenderFixture.h"

#include <glm/gtc/matrix_transform.hpp>

namespace sl::testing {

void RenderFixture::SetUp() {
  // A folder of its own: named after the test, a parameterised name's '/' would nest it.
  textureFolder_.emplace();
  textureDir_ = textureFolder_->path();
  WindowOptions options;
  options.size = {kWidth, kHeight};
  options.allowOffscreen = true;
  options.vsync = false;
  options.ui = false;
  window_ = std::make_unique<Window>(options);
  textures_ = std::make_unique<TextureLibrary>(textureDir_);
  renderer_ = std::make_unique<Renderer>(*textures_, 512);
}

void RenderFixture::TearDown() {
  // The renderer draws into the window, so it is released before it.
  renderer_.reset();
  window_.reset();
  textureFolder_.reset();
}

std::shared_ptr<Material> RenderFixture::material(glm::vec4 color, ShaderKind shader) {
  // A draw item holds a bare pointer to its material; this list keeps the material alive for the
  // rest of the test.
  return materials_.emplace_back(std::make_shared<Material>("Test", shader, color));
}

DrawItem RenderFixture::item(PrimitiveType type, const std::shared_ptr<Material>& mat, glm::vec3 position,
                             glm::vec3 scale, int layer) {
  DrawItem d;
  d.mesh = Primitives::mesh(type).get();
  d.material = mat.get();
  // Scaling applies to the mesh first, so the position is not multiplied by it.
  d.world = glm::scale(glm::translate(glm::mat4(1.f), position), scale);
  d.layer = layer;
  return d;
}

CameraView RenderFixture::camera() {
  CameraView view;
  view.clearMode = ClearMode::Color;
  view.clearColor = {0, 0, 0, 1};
  return view;
}

void RenderFixture::render(const CameraView& view, const std::vector<DrawItem>& items) {
  window_->beginFrame();
  renderer_->render(view, items, lighting_, window_->drawableSize());
  window_->endFrame();
  frame_ = window_->capture();
}

glm::u8vec4 RenderFixture::pixel(int x, int y) { return frame_.pixel(x, y); }

}  // namespace sl::testing
