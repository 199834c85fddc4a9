#pragma once
#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

#include "platform/engine/Component.h"
#include "platform/engine/ExecutionOrder.h"
#include "platform/engine/Reflect.h"
#include "platform/fps/BodyMovement.h"
#include "platform/fps/PlayerLook.h"

namespace sl {

// Sways the weapon holder it sits on: the weapons turn a little against the view's turns and
// shift with the body's strafing and its falls, then settle back to where the holder
// was placed. The player camera turns it off in third person and zeroes its raise and side.
class GunSway : public Component {
public:
  // Sways from this frame's view turn and body motion.
  static constexpr int executionOrder = ExecutionOrder::weapon;

  static void reflect(Reflect<GunSway>& r) {
    r.field("look", &GunSway::look)
        .field("body", &GunSway::body)
        .field("turnSway", &GunSway::turnSway)
        .field("maxTurnSway", &GunSway::maxTurnSway)
        .field("strafeShift", &GunSway::strafeShift)
        .field("fallShift", &GunSway::fallShift)
        .field("maxShift", &GunSway::maxShift)
        .field("smoothTime", &GunSway::smoothTime)
        .runtimeField("localSide", &GunSway::localSide)
        .runtimeField("localRaise", &GunSway::localRaise)
        .runtimeField("swayAngles", &GunSway::swayAngles);
  }

  // None: the first in the scene.
  Ref<PlayerLook> look;
  Ref<BodyMovement> body;
  // Degrees of sway per degree turned this frame, and their limit.
  float turnSway = 0.6f;
  float maxTurnSway = 4.f;
  // Units of shift per unit of strafe input, and per unit fallen.
  float strafeShift = 0.015f;
  float fallShift = 0.01f;
  float maxShift = 0.04f;
  // Seconds the sway takes to settle.
  float smoothTime = 0.12f;

  // The holder's shift from its rest place, units (right and up).
  float localSide = 0.f;
  float localRaise = 0.f;
  // Degrees (x pitch, y yaw, z roll).
  glm::vec3 swayAngles{0.f};

  void onStart() override;
  void onUpdate() override;

private:
  glm::vec3 restPosition_{0.f};
  glm::quat restRotation_{1.f, 0.f, 0.f, 0.f};
  glm::vec3 angleVelocity_{0.f};
  float sideVelocity_ = 0.f;
  float raiseVelocity_ = 0.f;
};

}  // namespace sl
