/*
 * Passes forces and velocities on to the body of the collider on the same object, and calls
 * applyMotion on the object's colliders when this component is enabled, disabled or edited. No
 * body pointer is kept: reads look it up through body() and writes through currentBody(), so
 * without an active collider reads give zero and writes are dropped.
 */
#include "platform/physics/Rigidbody.h"

#include "platform/physics/Collider.h"

namespace sl {

CollisionBody* Rigidbody::body() const {
  Collider* collider = getComponent<Collider>();
  if (!collider || !collider->isActiveAndEnabled()) return nullptr;
  return collider->body();
}

CollisionBody* Rigidbody::currentBody() {
  // Fields written just before a force (a body let go) must already be in the body.
  if (Collider* collider = getComponent<Collider>()) collider->applyMotion();
  return body();
}

void Rigidbody::addForce(const glm::vec3& force, ForceMode mode) {
  if (CollisionBody* b = currentBody()) b->addForce(force, mode);
}

void Rigidbody::addRelativeForce(const glm::vec3& localForce, ForceMode mode) {
  if (CollisionBody* b = currentBody()) b->addRelativeForce(localForce, mode);
}

glm::vec3 Rigidbody::velocity() const {
  CollisionBody* b = body();
  return b ? b->velocity() : glm::vec3(0.f);
}

void Rigidbody::setVelocity(const glm::vec3& velocity) {
  if (CollisionBody* b = currentBody()) b->setVelocity(velocity);
}

glm::vec3 Rigidbody::angularVelocityDegrees() const {
  CollisionBody* b = body();
  return b ? b->angularVelocityDegrees() : glm::vec3(0.f);
}

void Rigidbody::onEnable() { applyToColliders(); }

void Rigidbody::onDisable() { applyToColliders(); }

void Rigidbody::onFieldsChanged() { applyToColliders(); }

// Reaches every collider on the object, whereas forces and velocities go only to the one
// getComponent returns.
void Rigidbody::applyToColliders() const {
  for (Collider* collider : gameObject().getComponents<Collider>()) collider->applyMotion();
}

}  // namespace sl
