#include "platform/physics/Rigidbody.h"

#include "platform/physics/Collider.h"

namespace sl {

CollisionBody* Rigidbody::body() const {
  Collider* collider = getComponent<Collider>();
  if (!collider || !collider->isActiveAndEnabled()) return nullptr;
  return collider->body();
}

CollisionBody* Rigidbody::currentBody() {
  // The collider follows this component's fields once a frame; a force given in between
  // (just after enabling, or after a change of mass) must already find the body as set.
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

void Rigidbody::onEnable() {
  if (Collider* collider = getComponent<Collider>()) collider->applyMotion();
}

void Rigidbody::onDisable() {
  if (Collider* collider = getComponent<Collider>()) collider->applyMotion();
}

}  // namespace sl
