/*
 * Turns the body's walking state into a looping camera swing, scaled by a weight that fades in and
 * out.
 */
#include "platform/fps/CameraAnimation.h"

#include <cmath>

#include <glm/gtc/constants.hpp>

#include "platform/engine/Engine.h"
#include "platform/engine/Time.h"
#include "platform/math/Math.h"

namespace sl {

void CameraAnimation::onStart() {
  if (!body) body = gameObject().engine()->findObjectOfType<BodyMovement>();
}

void CameraAnimation::onUpdate() {
  const float dt = Time::deltaTime();
  if (dt <= 0.f) return;
  const bool moving = body && body->moving();
  const bool sprinting = moving && body->sprinting();
  weight_ = math::moveTowards(weight_, moving ? 1.f : 0.f, settleSpeed * dt);
  // Once fully faded, the phase restarts, so the next walk begins from the centre.
  if (weight_ <= 0.f) {
    phase_ = 0.f;
    animPosition = glm::vec2(0.f);
    animAngles = glm::vec3(0.f);
    return;
  }
  phase_ = std::fmod(phase_ + dt * (sprinting ? sprintRate : walkRate) * glm::pi<float>(), glm::two_pi<float>());
  // After a stop sprinting is false, so even a sprint fades out with the walk's reach.
  const glm::vec2 reach = (sprinting ? sprintPosition : walkPosition) * weight_;
  const glm::vec3 turn = (sprinting ? sprintAngles : walkAngles) * weight_;
  // A step per half cycle: the head sways once per stride and bobs down on every footfall.
  const float stride = std::sin(phase_);
  // Twice the phase gives the pitch a full swing on each step, while yaw and roll take two steps.
  const float step = std::sin(2.f * phase_);
  animPosition = {stride * reach.x, -std::abs(stride) * reach.y};
  animAngles = {step * turn.x, stride * turn.y, stride * turn.z};
}

}  // namespace sl
