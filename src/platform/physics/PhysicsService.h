#pragma once
#include <vector>

#include <glm/vec3.hpp>

#include "platform/engine/EngineService.h"
#include "platform/physics/PhysicsWorld.h"

namespace sl {

class Collider;

// Collider outlines in world space, two points per line, for a debug view to draw.
struct PhysicsDebugGeometry {
  std::vector<glm::vec3> staticLines;     // static colliders
  std::vector<glm::vec3> dynamicLines;    // rigid bodies
  std::vector<glm::vec3> kinematicLines;  // kinematic bodies and character capsules
};

// The physics world of one engine and the colliders enabled in it. After each frame's
// per-frame steps, routines and delayed calls it brings every collider up to date with its
// object, runs the fixed steps the frame's scaled time allows (a time scale of 0 runs none) and
// moves the objects of dynamic bodies to their new poses, so navigation, animation, the late
// steps and the drawing see them. Queries made during a frame's steps see the colliders as the
// previous frame left them, and character capsules as their last move left them.
class PhysicsService : public EngineService {
public:
  static constexpr ServicePhase phase = ServicePhase::Physics;

  explicit PhysicsService(Engine&) {}

  PhysicsWorld& world() { return world_; }
  const std::vector<Collider*>& colliders() const { return colliders_; }

  void add(Collider& collider);
  void remove(Collider& collider);

  void afterUpdate(Engine& engine) override;
  // While the debug view is on: the outlines into the frame's debug lines.
  void afterLateUpdate(Engine& engine) override;

  // The debug view's toggle, off by default. While on, debugGeometry gives the outlines of
  // the colliders as they stand (built on each call); while off it is empty.
  bool debugDrawEnabled() const { return debugDraw_; }
  void setDebugDrawEnabled(bool enabled) { debugDraw_ = enabled; }
  PhysicsDebugGeometry debugGeometry() const;

private:
  PhysicsWorld world_;
  std::vector<Collider*> colliders_;
  bool debugDraw_ = false;
};

}  // namespace sl
