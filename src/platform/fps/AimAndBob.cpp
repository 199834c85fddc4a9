/*
 * Turns aiming, walking and view turns into one local position for the weapon pivot. Each update
 * first eases aimBlend, which then weights the view bob, the weapon bob, the base pose and the
 * lag, so all of them change over together.
 */
#include "platform/fps/AimAndBob.h"

#include <algorithm>
#include <cmath>

#include <glm/gtc/constants.hpp>

#include "platform/engine/Engine.h"
#include "platform/engine/Time.h"
#include "platform/fps/BodyMovement.h"
#include "platform/fps/PlayerCharacter.h"
#include "platform/math/Math.h"

namespace sl {

void AimAndBob::onStart() {
  if (!look) look = gameObject().engine()->findObjectOfType<PlayerLook>();
}

void AimAndBob::onUpdate() {
  const float dt = Time::deltaTime();
  // With time stopped, the whole pose is held.
  if (dt <= 0.f) return;
  const PlayerCharacter* player = getComponent<PlayerCharacter>();
  const BodyMovement* body = getComponent<BodyMovement>();
  const bool aimed = player && player->aiming && !reloading;

  // At a speed of 8 per second the full way from hip to aim takes 0.125 s.
  aimBlend = math::moveTowards(aimBlend, aimed ? 1.f : 0.f, aimSpeed * dt);
  const float viewBob = math::lerp(1.f, aimViewBobFactor, aimBlend);
  cameraPositionBob = positionBob * viewBob;
  cameraAngleBob = angleBob * viewBob;

  // The step cycle runs while walking and settles back to rest when the player stops.
  const bool sprinting = body && body->sprinting();
  const glm::vec2 reach = (sprinting ? sprintBob : walkBob) * math::lerp(1.f, aimBobFactor, aimBlend);
  glm::vec2 wanted(0.f);
  if (body && body->moving()) {
    bobPhase_ = std::fmod(bobPhase_ + dt * (sprinting ? sprintBobRate : walkBobRate) * glm::two_pi<float>(),
                          glm::two_pi<float>());
    // One sideways swing per two steps; the weapon dips on each step.
    wanted = {std::sin(bobPhase_ * 0.5f) * reach.x, -std::abs(std::sin(bobPhase_)) * reach.y};
  }
  bob_ = math::lerp(glm::vec3(bob_, 0.f), glm::vec3(wanted, 0.f), dt * 10.f);

  if (look) {
    // Exponential decay makes the return independent of the frame rate: at speed 8 and 1/60 s
    // about 0.875 of the lag is kept. A turn of 5 degrees at 0.004 per degree adds 0.02 the
    // opposite way.
    const float keep = std::exp(-lagReturnSpeed * dt);
    sidewaysOffset = std::clamp(sidewaysOffset * keep - look->horizontalDelta * lagPerDegree, -maxLag, maxLag);
    raiseOffset = std::clamp(raiseOffset * keep - look->verticalDelta * lagPerDegree, -maxLag, maxLag);
  }

  if (weaponPivot) {
    const glm::vec3 pose = math::lerp(hipPosition, aimPosition, aimBlend);
    const glm::vec3 lag(sidewaysOffset, raiseOffset + landingDip, 0.f);
    weaponPivot->transform().setLocalPosition(pose + glm::vec3(bob_, 0.f) + lag * math::lerp(1.f, 0.3f, aimBlend));
  }
}

}  // namespace sl
