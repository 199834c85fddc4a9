/*
 * Forwards static calls to the physics world of the current engine and keeps no state of its own.
 * The ray, sphere and gravity calls pass straight through, while overlapBox and ignoreCollision
 * translate between colliders and their bodies.
 */
#include "platform/physics/Physics.h"

#include "platform/engine/Engine.h"
#include "platform/physics/Collider.h"
#include "platform/physics/PhysicsService.h"

namespace sl {

namespace {

// Looked up on each call, so a query follows whichever engine is current at that moment.
PhysicsWorld& world() { return Engine::current().service<PhysicsService>().world(); }

}  // namespace

std::vector<RaycastHit> Physics::raycastAll(const glm::vec3& origin, const glm::vec3& direction, float maxDistance,
                                            std::uint32_t layerMask) {
  return world().raycastAll(origin, direction, maxDistance, layerMask);
}

void Physics::raycastAll(const glm::vec3& origin, const glm::vec3& direction, float maxDistance,
                         std::uint32_t layerMask, std::vector<RaycastHit>& hits) {
  world().raycastAll(origin, direction, maxDistance, layerMask, hits);
}

std::optional<RaycastHit> Physics::raycast(const glm::vec3& origin, const glm::vec3& direction, float maxDistance,
                                           std::uint32_t layerMask) {
  return world().raycast(origin, direction, maxDistance, layerMask);
}

std::optional<RaycastHit> Physics::sphereCast(const glm::vec3& origin, float radius, const glm::vec3& direction,
                                              float maxDistance, std::uint32_t layerMask) {
  return world().sphereCast(origin, radius, direction, maxDistance, layerMask);
}

std::vector<Collider*> Physics::overlapBox(const glm::vec3& center, const glm::vec3& halfExtents,
                                           const glm::quat& rotation, std::uint32_t layerMask) {
  std::vector<Collider*> colliders;
  // The world lists a body once however many contacts it has. Bodies without a collider are left
  // out here, whereas a ray can still report them with a null collider.
  for (CollisionBody* body : world().overlapBox(center, halfExtents, rotation, layerMask))
    if (Collider* collider = body->collider()) colliders.push_back(collider);
  return colliders;
}

void Physics::ignoreCollision(Collider& a, Collider& b, bool ignore) {
  CollisionBody* bodyA = a.body();
  CollisionBody* bodyB = b.body();
  // The ignore flag lives on the bodies, so the call has no effect unless both colliders have one
  // by now.
  if (bodyA && bodyB) bodyA->setIgnoreCollision(*bodyB, ignore);
}

glm::vec3 Physics::gravity() { return world().gravity(); }

void Physics::setGravity(const glm::vec3& gravity) { world().setGravity(gravity); }

}  // namespace sl
