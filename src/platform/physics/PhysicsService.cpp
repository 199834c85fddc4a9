/*
 * Runs one physics update per frame over a list of enabled colliders. afterUpdate pushes object
 * poses into the bodies, advances the world and then reads the results back, in that order. Each
 * collider stores its own place in the list, with a negative index meaning it is not listed.
 */
#include "platform/physics/PhysicsService.h"

#include <cassert>

#include "platform/engine/DebugDraw.h"
#include "platform/engine/Engine.h"
#include "platform/physics/Collider.h"

namespace sl {

void PhysicsService::add(Collider& collider) {
  assert(collider.serviceIndex_ < 0);
  collider.serviceIndex_ = int(colliders_.size());
  colliders_.push_back(&collider);
}

void PhysicsService::remove(Collider& collider) {
  if (collider.serviceIndex_ < 0) return;
  // The last collider fills the gap, so removal takes constant time but changes the order: taking
  // A from [A, B, C] leaves [C, B].
  Collider* last = colliders_.back();
  colliders_[static_cast<std::size_t>(collider.serviceIndex_)] = last;
  last->serviceIndex_ = collider.serviceIndex_;
  colliders_.pop_back();
  // Must come last: when the collider is itself the last one, the lines above write its old index
  // back.
  collider.serviceIndex_ = -1;
}

void PhysicsService::afterUpdate(Engine& engine) {
  for (Collider* collider : colliders_) collider->syncToBody();
  // Without a step no body has moved, so there is nothing to read back.
  if (world_.advance(float(engine.clock().deltaTime)) == 0) return;
  for (Collider* collider : colliders_) collider->syncFromBody();
}

void PhysicsService::afterLateUpdate(Engine& engine) {
  if (!debugDraw_) return;
  const PhysicsDebugGeometry outlines = debugGeometry();
  DebugDraw& debug = engine.service<DebugDraw>();
  debug.lines(outlines.staticLines, {0.3f, 1.f, 0.3f, 1.f});
  debug.lines(outlines.dynamicLines, {1.f, 0.8f, 0.2f, 1.f});
  debug.lines(outlines.kinematicLines, {1.f, 0.3f, 1.f, 1.f});
}

PhysicsDebugGeometry PhysicsService::debugGeometry() const {
  PhysicsDebugGeometry geometry;
  if (!debugDraw_) return geometry;
  for (const CollisionBody* body : world_.bodies()) {
    std::vector<glm::vec3>& lines = body->isDynamic()   ? geometry.dynamicLines
                                    : body->kinematic() ? geometry.kinematicLines
                                                        : geometry.staticLines;
    body->shape().appendWireLines(body->position(), body->rotation(), lines);
  }
  return geometry;
}

}  // namespace sl
