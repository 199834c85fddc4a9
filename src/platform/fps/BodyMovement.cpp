/*
 * Each frame onUpdate turns the body to the look's yaw, settles stance and sprint from the
 * controls, asks the mover to move at the resulting speed, then reads back ground contact and
 * derives the eye height and the lean. The order matters: sprint depends on the stance just set,
 * speed on both, and the lean ray starts at the eye height just smoothed. Stance changes go
 * through setStance, which sets the crouched and prone flags after the mover has accepted the new
 * height, so a refusal leaves them as they were. Mover, controls, look and capsule are each
 * optional and checked before use.
 */
#include "platform/fps/BodyMovement.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/Engine.h"
#include "platform/engine/Time.h"
#include "platform/fps/PlayerCharacter.h"
#include "platform/fps/PlayerControls.h"
#include "platform/math/Math.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/CharacterMover.h"
#include "platform/physics/Physics.h"

namespace sl {
namespace {

// Room the leaning head keeps from a wall, so the view never looks through it.
constexpr float kHeadRadius = 0.25f;
// Below this the player counts as standing still (units per second).
constexpr float kMovingSpeed = 0.5f;

}  // namespace

CapsuleCollider* BodyMovement::capsule() const {
  CapsuleCollider* found = getComponent<CapsuleCollider>();
  return found && found->isActiveAndEnabled() ? found : nullptr;
}

void BodyMovement::cancelSprint() {
  sprinting_ = false;
  // Keeping sprint held does not resume it: updateSprint clears this flag on a frame with the key
  // up.
  sprintNeedsPress_ = true;
}

void BodyMovement::relocated() {
  if (auto* mover = getComponent<CharacterMover>()) mover->resetMotion();
  velocity_ = glm::vec3(0.f);
  jumping_ = false;
  fallingDistance_ = 0.f;
  // Snaps the eye to its target and drops the smoothing speed, so the view does not glide on
  // arrival.
  eyeHeight_ = eyeHeightTarget_;
  eyeVelocity_ = 0.f;
}

void BodyMovement::onStart() {
  if (!look) look = gameObject().engine()->findObjectOfType<PlayerLook>();
  if (auto* mover = getComponent<CharacterMover>()) mover->setHeight(stances.standHeight);
  CapsuleCollider* body = capsule();
  // The leaning head sits inside the body's capsule when upright; they must not push apart.
  if (body && lean.leanCollider) Physics::ignoreCollision(*body, *lean.leanCollider.get());
  capsuleHeight_ = body ? body->worldHeight() : 0.f;
  updateEye();
  eyeHeight_ = eyeHeightTarget_;
}

bool BodyMovement::aiming() const {
  const PlayerCharacter* player = getComponent<PlayerCharacter>();
  return player && player->aiming;
}

float BodyMovement::feetOffset() const {
  const CapsuleCollider* body = capsule();
  if (!body) return 0.f;
  // The capsule's bottom relative to the object's origin, in world units: at scale 1 and height
  // 1.8, a centre at 0 gives -0.9 and a centre at 0.9 gives 0.
  return (body->center.y - 0.5f * body->height) * std::abs(transform().lossyScale().y);
}

bool BodyMovement::setStance(Stance wanted) {
  if (wanted == stance()) return true;
  auto* mover = getComponent<CharacterMover>();
  const float height = wanted == Stance::Prone    ? stances.proneHeight
                       : wanted == Stance::Crouch ? stances.crouchHeight
                                                  : stances.standHeight;
  // Standing up under a low ceiling is refused; the body stays as it is.
  if (mover && !mover->setHeight(height)) return false;
  crouched_ = wanted == Stance::Crouch;
  prone_ = wanted == Stance::Prone;
  if (wanted != Stance::Stand) sprinting_ = false;
  return true;
}

void BodyMovement::updateStance(const PlayerControls& controls) {
  const float now = Time::time();
  if (controls.crouchPressed) {
    // Taken before setStance changes it, because the hold timer below depends on the stance at the
    // press.
    const Stance before = stance();
    setStance(before == Stance::Crouch && !controls.holdToCrouch ? Stance::Stand : Stance::Crouch);
    // Holding the press that got up from prone_ does not lie down again.
    crouchHeldSince_ = before == Stance::Prone ? -1.f : now;
  }
  // -1 means no hold is being timed. With the default 0.5 seconds, a press at 10.0 still held at
  // 10.5 lies down, while a release before that resets the timer.
  if (!controls.crouchHeld) crouchHeldSince_ = -1.f;
  if (controls.holdToCrouch && controls.crouchReleased) setStance(Stance::Stand);
  if (crouchHeldSince_ >= 0.f && now - crouchHeldSince_ >= stances.proneHoldSeconds) {
    setStance(Stance::Prone);
    crouchHeldSince_ = -1.f;
  }

  if (controls.jumpPressed) {
    // From a low stance a jump press climbs one step, prone to crouch or crouch to stand, and the
    // body stays on the ground.
    if (prone_) setStance(Stance::Crouch);
    else if (crouched_) setStance(Stance::Stand);
    else if (grounded_) {
      if (auto* mover = getComponent<CharacterMover>()) mover->jump(speeds.jumpSpeed);
      jumping_ = true;
      grounded_ = false;
    }
  }
}

void BodyMovement::updateSprint(const PlayerControls& controls) {
  if (!controls.sprintHeld) sprintNeedsPress_ = false;
  // Refused crouched_ or prone (the body stays low), while aiming, backwards or standing still.
  const bool allowed = controls.sprintHeld && !sprintNeedsPress_ && stance() == Stance::Stand && !aiming() &&
                       controls.moveY > 0.1f && (grounded_ || sprinting_);
  // Testing the previous sprinting_ lets a sprint carry on through a jump, while a new one cannot
  // begin in the air.
  sprinting_ = allowed;
}

float BodyMovement::leanLimit(float side) const {
  const glm::vec3 eye = transform().position() + math::kUp * eyeHeight_;
  const glm::vec3 direction = transform().right() * side;
  for (const RaycastHit& hit :
       Physics::raycastAll(eye, direction, lean.leanDistance + kHeadRadius, lean.leanBlockMask)) {
    // The default mask covers all layers, so the ray can meet the player's own colliders; these
    // must not limit the lean.
    if (hit.object && (hit.object == &gameObject() || hit.object->transform().isChildOf(transform()))) continue;
    // With the default distances the ray is 0.7 long: a hit at 0.5 leaves 0.25 of lean, and one at
    // 0.2 leaves none.
    return std::max(hit.distance - kHeadRadius, 0.f);
  }
  return lean.leanDistance;
}

void BodyMovement::updateLean(float wanted) {
  if (sprinting_) wanted = 0.f;
  // At the default speed of 5, a 0.02 second frame moves the amount by 0.1, so a full lean takes
  // 0.2 seconds. Walls shorten leanOffset_ but not this amount.
  leanAmount_ = math::moveTowards(leanAmount_, wanted, lean.leanSpeed * Time::deltaTime());
  leanOffset_ = leanAmount_ * lean.leanDistance;
  if (leanOffset_ != 0.f) {
    const float side = leanOffset_ > 0.f ? 1.f : -1.f;
    leanOffset_ = side * std::min(std::abs(leanOffset_), leanLimit(side));
  }
  if (lean.leanObject) lean.leanObject->transform().setLocalPosition({leanOffset_, eyeHeight_, 0.f});
}

void BodyMovement::updateEye() {
  const Stance now = stance();
  eyeHeightTarget_ = feetOffset() + (now == Stance::Prone    ? stances.proneEyeHeight
                                     : now == Stance::Crouch ? stances.crouchEyeHeight
                                                             : stances.standEyeHeight);
  eyeSmoothTime_ = now == Stance::Prone    ? stances.proneEyeSmoothTime
                   : now == Stance::Crouch ? stances.crouchEyeSmoothTime
                                           : stances.standEyeSmoothTime;
  eyeHeight_ = math::smoothDamp(eyeHeight_, eyeHeightTarget_, eyeVelocity_, eyeSmoothTime_, Time::deltaTime());
}

void BodyMovement::onUpdate() {
  const float dt = Time::deltaTime();
  // Without elapsed time there is nothing to advance, and the speed measured below divides by dt.
  if (dt <= 0.f) return;
  auto* mover = getComponent<CharacterMover>();
  const PlayerControls* controls = getComponent<PlayerControls>();

  if (look && !look->idleOrbit) {
    transform().setRotation(math::angleAxis(look->yaw, math::kUp));
    look->applyRotation();
  }

  sidewaysInput_ = controls ? controls->moveX : 0.f;
  forwardInput_ = controls ? controls->moveY : 0.f;
  if (controls) {
    updateStance(*controls);
    updateSprint(*controls);
  } else {
    sprinting_ = false;
  }

  const float speed = sprinting_  ? speeds.sprintSpeed
                      : prone_    ? speeds.proneSpeed
                      : crouched_ ? speeds.crouchSpeed
                                  : speeds.walkSpeed;
  // The input is along the body's own axes, so the yaw has to be applied before this.
  velocity_ = transform().rotation() * glm::vec3(sidewaysInput_, 0.f, forwardInput_) * speed;
  const glm::vec3 before = transform().position();
  if (mover) {
    mover->move(velocity_, dt);
    grounded_ = mover->isGrounded();
    fallingDistance_ = mover->fallDistance();
  }
  if (grounded_) jumping_ = false;
  // Uses the distance really covered, not the speed asked for, so pushing against a wall does not
  // count as moving. Height is dropped so that vertical motion does not count either.
  glm::vec3 moved = transform().position() - before;
  moved.y = 0.f;
  moving_ = grounded_ && glm::length(moved) / dt > kMovingSpeed;

  const CapsuleCollider* body = capsule();
  capsuleHeight_ = body ? body->worldHeight() : 0.f;
  updateEye();
  updateLean(controls ? float(controls->leanRightHeld) - float(controls->leanLeftHeld) : 0.f);
}

}  // namespace sl
