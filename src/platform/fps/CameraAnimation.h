#pragma once
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "platform/engine/Component.h"
#include "platform/engine/Reflect.h"
#include "platform/fps/BodyMovement.h"

namespace sl {

// The view's step cycle: an animated camera position (x sideways, y up) and camera angles
// (degrees per frame at 75 frames per second, which the player camera scales by its bob amounts
// and adds to the camera's roll-returning rotation) that swing with each step while the body
// walks or sprints and settle to zero when it stops. Sits on the main camera's parent.
class CameraAnimation : public Component {
public:
  static void reflect(Reflect<CameraAnimation>& r) {
    r.field("body", &CameraAnimation::body)
        .field("walkPosition", &CameraAnimation::walkPosition)
        .field("sprintPosition", &CameraAnimation::sprintPosition)
        .field("walkAngles", &CameraAnimation::walkAngles)
        .field("sprintAngles", &CameraAnimation::sprintAngles)
        .field("walkRate", &CameraAnimation::walkRate)
        .field("sprintRate", &CameraAnimation::sprintRate)
        .field("settleSpeed", &CameraAnimation::settleSpeed)
        .runtimeField("animPosition", &CameraAnimation::animPosition)
        .runtimeField("animAngles", &CameraAnimation::animAngles);
  }

  // None: the first in the scene.
  Ref<BodyMovement> body;
  // Reach of the swing per step cycle, walking and sprinting.
  glm::vec2 walkPosition{0.025f, 0.03f};
  glm::vec2 sprintPosition{0.05f, 0.06f};
  glm::vec3 walkAngles{0.012f, 0.01f, 0.015f};
  glm::vec3 sprintAngles{0.03f, 0.025f, 0.035f};
  // Steps per second.
  float walkRate = 1.8f;
  float sprintRate = 2.6f;
  // Per second: how fast the swing fades in and out.
  float settleSpeed = 8.f;

  glm::vec2 animPosition{0.f};
  glm::vec3 animAngles{0.f};

  void onStart() override;
  void onUpdate() override;

private:
  float phase_ = 0.f;
  float weight_ = 0.f;
};

}  // namespace sl
