/*
 * Turns the frame's view turn and body motion into a small offset of the weapon holder. Each
 * update works out clamped targets, damps the current sway towards them and lays the result over
 * the rest pose taken in onStart, so offsets do not pile up in the transform.
 */
#include "platform/fps/GunSway.h"

#include <algorithm>

#include "platform/engine/Engine.h"
#include "platform/engine/Time.h"
#include "platform/math/Math.h"

namespace sl {

void GunSway::onStart() {
  if (!look) look = gameObject().engine()->findObjectOfType<PlayerLook>();
  if (!body) body = gameObject().engine()->findObjectOfType<BodyMovement>();
  restPosition_ = transform().localPosition();
  restRotation_ = transform().localRotation();
}

void GunSway::onUpdate() {
  const float dt = Time::deltaTime();
  if (dt <= 0.f) return;
  glm::vec3 wantedAngles(0.f);
  if (look) {
    // At the default 0.6, a turn of 5 degrees asks for 3, while 10 would ask for 6 and is held at
    // 4.
    wantedAngles.x = std::clamp(look->verticalDelta * turnSway, -maxTurnSway, maxTurnSway);
    wantedAngles.y = std::clamp(-look->horizontalDelta * turnSway, -maxTurnSway, maxTurnSway);
    wantedAngles.z = wantedAngles.y * 0.5f;
  }
  float wantedSide = 0.f, wantedRaise = 0.f;
  if (body) {
    wantedSide = std::clamp(-body->sidewaysInput() * strafeShift, -maxShift, maxShift);
    // Airborne the weapon floats up as the body drops away beneath it.
    if (!body->grounded()) wantedRaise = std::clamp(body->fallingDistance() * fallShift, -maxShift, maxShift);
  }
  swayAngles = math::smoothDamp(swayAngles, wantedAngles, angleVelocity_, smoothTime, dt);
  localSide = math::smoothDamp(localSide, wantedSide, sideVelocity_, smoothTime, dt);
  localRaise = math::smoothDamp(localRaise, wantedRaise, raiseVelocity_, smoothTime, dt);
  transform().setLocalPosition(restPosition_ + glm::vec3(localSide, localRaise, 0.f));
  // The rest rotation stands on the left so that the sway turns about the holder's own axes at
  // rest.
  transform().setLocalRotation(restRotation_ * math::fromEuler(swayAngles));
}

}  // namespace sl
