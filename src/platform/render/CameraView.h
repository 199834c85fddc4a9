#pragma once
#include <cstdint>
#include <glm/gtc/quaternion.hpp>
#include <glm/mat4x4.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>
#include <memory>

#include "platform/render/RenderTexture.h"

namespace sl {

enum class ClearMode {
  Sky,        // the sky gradient of the scene's lighting
  Color,      // clearColor
  DepthOnly,  // keeps what lower cameras drew: the weapon camera over the world
  Nothing,
};

// Everything the renderer needs to know about one camera for one frame.
struct CameraView {
  glm::vec3 position{0.f};
  // Looks down its local +z, y up.
  glm::quat rotation{1.f, 0.f, 0.f, 0.f};
  // Vertical, in degrees.
  float fieldOfView = 60.f;
  float nearClip = 0.3f;
  float farClip = 1000.f;
  // Bit n set: objects on layer n are drawn.
  std::uint32_t cullingMask = 0xffffffffu;
  ClearMode clearMode = ClearMode::Sky;
  glm::vec4 clearColor{0.19f, 0.30f, 0.47f, 1.f};
  // x, y, width, height as fractions of the target, from its bottom-left corner.
  glm::vec4 viewport{0.f, 0.f, 1.f, 1.f};
  // None: the window.
  std::shared_ptr<RenderTexture> target;

  glm::mat4 view() const;
  // Field of view within 0.01 to 179 degrees, near clip at least 0.001 and far beyond near.
  glm::mat4 projection(float aspect) const;
};

}  // namespace sl
