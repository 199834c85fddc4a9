#pragma once
#include <cstdint>
#include <glm/vec4.hpp>
#include <memory>

#include "platform/engine/Component.h"
#include "platform/render/CameraView.h"
#include "platform/render/RenderFieldCodecs.h"
#include "platform/render/RenderTexture.h"

namespace sl {

// A view into the scene, drawn every frame while enabled on an active object; cameras draw in
// order of depth, lowest first, so a higher one (the weapon camera clearing depth only) lands
// on top. The object's forward axis is the view direction.
class Camera : public Component {
public:
  static void reflect(Reflect<Camera>& r);

  // Vertical, in degrees.
  float fieldOfView = CameraView{}.fieldOfView;
  float nearClip = CameraView{}.nearClip;
  float farClip = CameraView{}.farClip;
  float depth = 0.f;
  // Bit n set: objects on layer n are drawn.
  std::uint32_t cullingMask = CameraView{}.cullingMask;
  ClearMode clearMode = CameraView{}.clearMode;
  glm::vec4 clearColor = CameraView{}.clearColor;
  // x, y, width, height as fractions of the target, from its bottom-left corner.
  glm::vec4 viewport = CameraView{}.viewport;
  // None draws to the window.
  std::shared_ptr<RenderTexture> targetTexture;

  CameraView view() const;

  // The first drawing camera whose object is tagged "MainCamera", or none.
  static Camera* main();

  void onEnable() override;
  void onDisable() override;
};

}  // namespace sl
