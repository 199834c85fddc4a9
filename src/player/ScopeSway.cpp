/*
 * Makes the scoped view drift, and lets the player steady it by holding breath. Each update first
 * settles the breath state, then works out the wanted sway size from magnification, stance,
 * exertion and breath, eases the current size toward it and writes two sine offsets to the look.
 * The scope's shared toggle and the player's aiming flag together decide whether there is sway at
 * all.
 */
#include "player/ScopeSway.h"

#include <algorithm>
#include <cmath>

#include <glm/gtc/constants.hpp>

#include "platform/audio/AudioSource.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Time.h"
#include "platform/fps/PlayerControls.h"
#include "platform/math/Math.h"
#include "player/ScopeHandler.h"

namespace sl {
namespace {

// 1 at `since`, falling to 0 over `seconds`.
float fade(float now, float since, float seconds) {
  // With since 10 and seconds 4, a now of 11 gives 0.75 and 14 or later gives 0. A length of zero
  // or less switches the effect off and avoids the division.
  return seconds > 0.f ? std::clamp(1.f - (now - since) / seconds, 0.f, 1.f) : 0.f;
}

}  // namespace

void ScopeSway::reflect(Reflect<ScopeSway>& r) {
  r.field("look", &ScopeSway::look)
      .field("player", &ScopeSway::player)
      .field("body", &ScopeSway::body)
      .field("playerBody", &ScopeSway::playerBody)
      .field("imgBreath", &ScopeSway::imgBreath)
      .field("swayDegrees", &ScopeSway::swayDegrees)
      .field("magnificationGain", &ScopeSway::magnificationGain)
      .field("swayFrequencyX", &ScopeSway::swayFrequencyX)
      .field("swayFrequencyY", &ScopeSway::swayFrequencyY)
      .field("crouchFactor", &ScopeSway::crouchFactor)
      .field("proneFactor", &ScopeSway::proneFactor)
      .field("sprintBoost", &ScopeSway::sprintBoost)
      .field("sprintRecoverSeconds", &ScopeSway::sprintRecoverSeconds)
      .field("hitBoost", &ScopeSway::hitBoost)
      .field("hitRecoverSeconds", &ScopeSway::hitRecoverSeconds)
      .field("breathHoldSeconds", &ScopeSway::breathHoldSeconds)
      .field("breathRecoverSeconds", &ScopeSway::breathRecoverSeconds)
      .field("heldFactor", &ScopeSway::heldFactor)
      .field("exhaustedFactor", &ScopeSway::exhaustedFactor)
      .field("breathInSound", &ScopeSway::breathInSound)
      .field("breathOutSound", &ScopeSway::breathOutSound)
      .field("easeRate", &ScopeSway::easeRate)
      .runtimeField("breath", &ScopeSway::breath)
      .runtimeField("holdingBreath", &ScopeSway::holdingBreath)
      .runtimeField("exhausted", &ScopeSway::exhausted)
      .runtimeField("amplitude", &ScopeSway::amplitude);
}

void ScopeSway::onStart() {
  if (!look) look = findObjectOfType<PlayerLook>();
  if (!player) player = findObjectOfType<PlayerCharacter>();
  if (!body && player) body = player->getComponent<BodyMovement>();
  if (!playerBody && player) playerBody = player->getComponent<PlayerBody>();
}

bool ScopeSway::scoped() const { return ScopeHandler::toggleZoom() && player && player->aiming; }

float ScopeSway::magnificationNow() const {
  if (!look || !look->viewCamera) return 1.f;
  // Uses the camera's current field of view, not the scope's target, so the sway follows the view
  // while it is still zooming.
  return ScopeHandler::magnification(look->viewCamera->fieldOfView, look->normalFieldOfView);
}

float ScopeSway::wantedAmplitude(float magnification) const {
  if (!scoped()) return 0.f;
  const float now = Time::time();
  // For example, 0.2 degrees with a gain of 0.5 at 4x gives 0.2 * (1 + 0.5 * 3) = 0.5. The max
  // keeps a view wider than normal from shrinking the sway.
  float size = swayDegrees * (1.f + magnificationGain * std::max(magnification - 1.f, 0.f));
  if (body && body->prone()) size *= proneFactor;
  else if (body && body->crouched()) size *= crouchFactor;
  // The sprint and hit boosts add up rather than multiply: fresh boosts of 1 and 0.5 give 2.5
  // times the sway, not 3.
  float exertion = 1.f + sprintBoost * fade(now, lastSprintTime_, sprintRecoverSeconds);
  if (playerBody) exertion += hitBoost * fade(now, playerBody->lastHitTime, hitRecoverSeconds);
  size *= exertion;
  if (holdingBreath) size *= heldFactor;
  else if (exhausted) size *= exhaustedFactor;
  return size;
}

void ScopeSway::updateBreath(bool wantsToHold, float dt) {
  const bool wasHolding = holdingBreath;
  // Once exhausted, a hold is refused until breath is back to full; a hold let go earlier can be
  // resumed with whatever breath is left.
  holdingBreath = wantsToHold && scoped() && !exhausted && breath > 0.f;
  if (holdingBreath != wasHolding) breathe(holdingBreath ? breathInSound : breathOutSound);
  if (holdingBreath) {
    // Breath runs from 1 to 0, so a hold time of 4 seconds takes 0.005 off in a 0.02 second step.
    // The floor of 0.01 prevents a division by zero.
    breath = std::max(breath - dt / std::max(breathHoldSeconds, 0.01f), 0.f);
    if (breath <= 0.f) {
      exhausted = true;
      // Cleared here so that the next update sees no change of state and doesn't play the
      // breath-out sound a second time.
      holdingBreath = false;
      breathe(breathOutSound);
    }
    return;
  }
  breath = std::min(breath + dt / std::max(breathRecoverSeconds, 0.01f), 1.f);
  if (breath >= 1.f) exhausted = false;
}

void ScopeSway::breathe(const ClipPtr& clip) const {
  if (clip && look) AudioSource::playClipAtPoint(clip, look->transform().position(), 0.8f);
}

void ScopeSway::onUpdate() {
  const float dt = Time::deltaTime();
  // While time stands still, breath, phase and the offsets already written to the look all stay as
  // they are.
  if (dt <= 0.f || !look) return;
  if (body && body->sprinting()) lastSprintTime_ = Time::time();
  const PlayerControls* controls = player ? player->getComponent<PlayerControls>() : nullptr;
  // Runs before the amplitude is worked out, which reads holdingBreath and exhausted.
  updateBreath(controls && controls->steadyHeld, dt);

  // Closes a share of the gap per update, a tenth at rate 5 and a 0.02 second step, so entering
  // the scope or holding breath doesn't make the view jump.
  amplitude = math::lerp(amplitude, wantedAmplitude(magnificationNow()), dt * easeRate);
  phase_ += dt;
  const float turn = glm::two_pi<float>() * phase_;
  look->swayX = amplitude * std::sin(turn * swayFrequencyX);
  // The vertical swing is 0.6 of the horizontal, and the 1.3 radian shift keeps the two from
  // starting at zero together, which at equal frequencies would draw a straight line.
  look->swayY = amplitude * 0.6f * std::sin(turn * swayFrequencyY + 1.3f);
  if (imgBreath) imgBreath->fillAmount = breath;
}

}  // namespace sl
