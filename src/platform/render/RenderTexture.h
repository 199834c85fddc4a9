#pragma once
#include <string>

#include <glm/vec2.hpp>

#include "platform/render/Texture.h"

namespace sl {

// A texture cameras draw into: 8-bit RGBA colour plus a depth buffer. It can be any material's
// main texture. GL objects are made on first use, so one can be created headless.
class RenderTexture : public Texture {
public:
  // depthBits: 0 (none), 16, 24 or 32.
  RenderTexture(int width, int height, int depthBits = 24, std::string name = "RenderTexture");
  ~RenderTexture() override;

  int depthBits() const { return depthBits_; }

  // Makes it the draw target, with the viewport on the whole texture. Throws std::runtime_error
  // when the driver rejects the framebuffer.
  void bindTarget();
  // The colour contents, top row first.
  Image read();
  // Stretches the colour contents, filtered, over the whole of the window's framebuffer of
  // `screenSize` pixels.
  void stretchOntoScreen(glm::ivec2 screenSize);

private:
  void create() override;

  int depthBits_;
  unsigned framebuffer_ = 0;
  unsigned depthBuffer_ = 0;
};

}  // namespace sl
