/*
 * Drives a capsule body from a component. A move brings the body up to date with the transform and
 * fields, hands the current settings to the CapsuleMover, lets it move the body through the world,
 * then writes the resulting centre back to the transform. setHeight syncs and applies settings in
 * the same order before it asks whether the new height fits.
 */
#include "platform/physics/CharacterMover.h"

#include <cmath>

#include "platform/engine/Engine.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/PhysicsService.h"

namespace sl {

namespace {

PhysicsWorld& worldOf(const Component& component) {
  return component.gameObject().engine()->service<PhysicsService>().world();
}

}  // namespace

CapsuleCollider* CharacterMover::capsule() const {
  CapsuleCollider* found = getComponent<CapsuleCollider>();
  return found && found->isActiveAndEnabled() ? found : nullptr;
}

void CharacterMover::move(const glm::vec3& velocity) {
  move(velocity, float(gameObject().engine()->clock().deltaTime));
}

void CharacterMover::move(const glm::vec3& velocity, float deltaSeconds) {
  CapsuleCollider* collider = capsule();
  if (!collider) return;
  CollisionBody* body = collider->body();
  // Take the transform as it is now: game code may have placed the object since the last move.
  collider->syncToBody();
  applySettings();
  mover_.move(worldOf(*this), *body, velocity, deltaSeconds);
  placeCentre(*collider, body->position());
}

void CharacterMover::jump(float upSpeed) { mover_.jump(upSpeed); }

// Answers for a disabled collider too, unlike move and setHeight, which go through capsule().
float CharacterMover::height() const {
  CapsuleCollider* collider = getComponent<CapsuleCollider>();
  return collider ? collider->worldHeight() : 0.f;
}

float CharacterMover::radius() const {
  CapsuleCollider* collider = getComponent<CapsuleCollider>();
  return collider ? collider->worldRadius() : 0.f;
}

bool CharacterMover::setHeight(float height) {
  CapsuleCollider* collider = capsule();
  if (!collider) return false;
  CollisionBody* body = collider->body();
  collider->syncToBody();
  applySettings();
  if (!mover_.fits(worldOf(*this), *body, height)) return false;
  // The object stays where it stands; the capsule's centre moves so that its bottom does not.
  float before = collider->worldHeight();
  float scaleY = std::abs(transform().lossyScale().y);
  if (scaleY <= 0.f) return false;
  collider->height = height / scaleY;
  // worldHeight is read again after the write, so the shift follows the height the collider now
  // reports. With scaleY 2, going from 3.6 to 2.0 world units gives 0.5 * -1.6 / 2 = -0.4 here, or
  // 0.8 down in the world, which is what the half height lost.
  collider->center.y += 0.5f * (collider->worldHeight() - before) / scaleY;
  // The transform has not moved, so without this flag syncToBody would return early and keep the
  // old shape.
  collider->onFieldsChanged();
  collider->syncToBody();
  collider->markSynced();
  return true;
}

void CharacterMover::onEnable() {
  if (CapsuleCollider* collider = getComponent<CapsuleCollider>()) collider->applyMotion();
}

void CharacterMover::onDisable() {
  if (CapsuleCollider* collider = getComponent<CapsuleCollider>()) collider->applyMotion();
}

// Assigns only the settings base, so the mover's speed, fall and ground state carry over.
void CharacterMover::applySettings() { static_cast<CapsuleMoveSettings&>(mover_) = *this; }

void CharacterMover::placeCentre(CapsuleCollider& collider, const glm::vec3& centre) {
  CollisionBody* body = collider.body();
  body->setPose(centre, body->rotation());
  glm::vec3 offset = transform().rotation() * (collider.center * transform().lossyScale());
  transform().setPosition(centre - offset);
  collider.markSynced();
}

}  // namespace sl
