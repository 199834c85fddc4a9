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
  sprinting = false;
  sprintNeedsPress_ = true;
}

void BodyMovement::relocated() {
  if (auto* mover = getComponent<CharacterMover>()) mover->resetMotion();
  velocity = glm::vec3(0.f);
  jumping = false;
  fallingDistance = 0.f;
  eyeHeight = eyeHeightTarget;
  eyeVelocity_ = 0.f;
}

void BodyMovement::onStart() {
  if (!look) look = gameObject().engine()->findObjectOfType<PlayerLook>();
  if (auto* mover = getComponent<CharacterMover>()) mover->setHeight(stances.standHeight);
  CapsuleCollider* body = capsule();
  // The leaning head sits inside the body's capsule when upright; they must not push apart.
  if (body && lean.leanCollider) Physics::ignoreCollision(*body, *lean.leanCollider.get());
  capsuleHeight = body ? body->worldHeight() : 0.f;
  updateEye();
  eyeHeight = eyeHeightTarget;
}

bool BodyMovement::aiming() const {
  const PlayerCharacter* player = getComponent<PlayerCharacter>();
  return player && player->aiming;
}

float BodyMovement::feetOffset() const {
  const CapsuleCollider* body = capsule();
  if (!body) return 0.f;
  return (body->center.y - 0.5f * body->height) * std::abs(transform().lossyScale().y);
}

bool BodyMovement::setStance(Stance wanted) {
  if (wanted == stance()) return true;
  auto* mover = getComponent<CharacterMover>();
  const float height = wanted == Stance::Prone ? stances.proneHeight : wanted == Stance::Crouch ? stances.crouchHeight : stances.standHeight;
  // Standing up under a low ceiling is refused; the body stays as it is.
  if (mover && !mover->setHeight(height)) return false;
  crouched = wanted == Stance::Crouch;
  prone = wanted == Stance::Prone;
  if (wanted != Stance::Stand) sprinting = false;
  return true;
}

void BodyMovement::updateStance(const PlayerControls& controls) {
  const float now = Time::time();
  if (controls.crouchPressed) {
    const Stance before = stance();
    setStance(before == Stance::Crouch && !controls.holdToCrouch ? Stance::Stand : Stance::Crouch);
    // Holding the press that got up from prone does not lie down again.
    crouchHeldSince_ = before == Stance::Prone ? -1.f : now;
  }
  if (!controls.crouchHeld) crouchHeldSince_ = -1.f;
  if (controls.holdToCrouch && controls.crouchReleased) setStance(Stance::Stand);
  if (crouchHeldSince_ >= 0.f && now - crouchHeldSince_ >= stances.proneHoldSeconds) {
    setStance(Stance::Prone);
    crouchHeldSince_ = -1.f;
  }

  if (controls.jumpPressed) {
    if (prone) setStance(Stance::Crouch);
    else if (crouched) setStance(Stance::Stand);
    else if (grounded) {
      if (auto* mover = getComponent<CharacterMover>()) mover->jump(speeds.jumpSpeed);
      jumping = true;
      grounded = false;
    }
  }
}

void BodyMovement::updateSprint(const PlayerControls& controls) {
  if (!controls.sprintHeld) sprintNeedsPress_ = false;
  // Refused crouched or prone (the body stays low), while aiming, backwards or standing still.
  const bool allowed = controls.sprintHeld && !sprintNeedsPress_ && stance() == Stance::Stand && !aiming() &&
                       controls.moveY > 0.1f && (grounded || sprinting);
  sprinting = allowed;
}

float BodyMovement::leanLimit(float side) const {
  const glm::vec3 eye = transform().position() + math::kUp * eyeHeight;
  const glm::vec3 direction = transform().right() * side;
  for (const RaycastHit& hit : Physics::raycastAll(eye, direction, lean.leanDistance + kHeadRadius, lean.leanBlockMask)) {
    if (hit.object && (hit.object == &gameObject() || hit.object->transform().isChildOf(transform()))) continue;
    return std::max(hit.distance - kHeadRadius, 0.f);
  }
  return lean.leanDistance;
}

void BodyMovement::updateLean(float wanted) {
  if (sprinting) wanted = 0.f;
  leanAmount = math::moveTowards(leanAmount, wanted, lean.leanSpeed * Time::deltaTime());
  leanOffset = leanAmount * lean.leanDistance;
  if (leanOffset != 0.f) {
    const float side = leanOffset > 0.f ? 1.f : -1.f;
    leanOffset = side * std::min(std::abs(leanOffset), leanLimit(side));
  }
  if (lean.leanObject) lean.leanObject->transform().setLocalPosition({leanOffset, eyeHeight, 0.f});
}

void BodyMovement::updateEye() {
  const Stance now = stance();
  eyeHeightTarget = feetOffset() + (now == Stance::Prone ? stances.proneEyeHeight : now == Stance::Crouch ? stances.crouchEyeHeight : stances.standEyeHeight);
  eyeSmoothTime = now == Stance::Prone ? stances.proneEyeSmoothTime : now == Stance::Crouch ? stances.crouchEyeSmoothTime : stances.standEyeSmoothTime;
  eyeHeight = math::smoothDamp(eyeHeight, eyeHeightTarget, eyeVelocity_, eyeSmoothTime, Time::deltaTime());
}

void BodyMovement::onUpdate() {
  const float dt = Time::deltaTime();
  if (dt <= 0.f) return;
  auto* mover = getComponent<CharacterMover>();
  const PlayerControls* controls = getComponent<PlayerControls>();

  if (look && !look->idleOrbit) {
    transform().setRotation(math::angleAxis(look->yaw, math::kUp));
    look->applyRotation();
  }

  sidewaysInput = controls ? controls->moveX : 0.f;
  forwardInput = controls ? controls->moveY : 0.f;
  if (controls) {
    updateStance(*controls);
    updateSprint(*controls);
  } else {
    sprinting = false;
  }

  const float speed = sprinting ? speeds.sprintSpeed : prone ? speeds.proneSpeed : crouched ? speeds.crouchSpeed : speeds.walkSpeed;
  velocity = transform().rotation() * glm::vec3(sidewaysInput, 0.f, forwardInput) * speed;
  const glm::vec3 before = transform().position();
  if (mover) {
    mover->move(velocity, dt);
    grounded = mover->isGrounded();
    fallingDistance = mover->fallDistance();
  }
  if (grounded) jumping = false;
  glm::vec3 moved = transform().position() - before;
  moved.y = 0.f;
  moving = grounded && glm::length(moved) / dt > kMovingSpeed;

  const CapsuleCollider* body = capsule();
  capsuleHeight = body ? body->worldHeight() : 0.f;
  updateEye();
  updateLean(controls ? float(controls->leanRightHeld) - float(controls->leanLeftHeld) : 0.f);
}

}  // namespace sl
