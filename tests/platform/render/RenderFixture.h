#pragma once
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <optional>
#include <vector>

#include "platform/render/Material.h"
#include "platform/render/Primitives.h"
#include "platform/render/Renderer.h"
#include "platform/render/Window.h"
#include "testing/EngineFixture.h"
#include "testing/PixelMatch.h"

namespace sl::testing {

// A small offscreen-capable window with a renderer, and helpers to place meshes and read pixels.
class RenderFixture : public ::testing::Test {
protected:
  static constexpr int kWidth = 96;
  static constexpr int kHeight = 64;

  void SetUp() override;
  void TearDown() override;

  std::shared_ptr<Material> material(glm::vec4 color, ShaderKind shader = ShaderKind::Unlit);
  DrawItem item(PrimitiveType type, const std::shared_ptr<Material>& mat, glm::vec3 position,
                glm::vec3 scale = glm::vec3(1.f), int layer = 0);
  // A camera at the origin looking down +z, clearing to black.
  static CameraView camera();
  void render(const CameraView& view, const std::vector<DrawItem>& items);
  glm::u8vec4 pixel(int x, int y);
  glm::u8vec4 centre() { return pixel(kWidth / 2, kHeight / 2); }

  std::optional<TempFolder> textureFolder_;
  std::filesystem::path textureDir_;
  std::unique_ptr<Window> window_;
  std::unique_ptr<TextureLibrary> textures_;
  std::unique_ptr<Renderer> renderer_;
  SceneLighting lighting_;
  std::vector<std::shared_ptr<Material>> materials_;
  Image frame_;
};

// Channels within a small tolerance (for lit and filtered results).
inline ::testing::AssertionResult near(glm::u8vec4 actual, glm::u8vec4 expected, int tolerance = 3) {
  return pixelNear(actual, expected, tolerance);
}

}  // namespace sl::testing
