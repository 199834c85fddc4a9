#pragma once
#include <cstdint>
#include <limits>
#include <vector>

#include <glm/vec3.hpp>

#include "platform/physics/PhysicsLayers.h"
#include "platform/physics/PhysicsWorld.h"

namespace sl {

class CollisionBody;

// How a capsule moves; the mover and the component that sets it from content share these.
struct CapsuleMoveSettings {
  float stepHeight = 0.3f;  // world units
  float slopeLimit = 45.f;  // degrees
  // World units kept clear of what the capsule touches, so that sweeps start clear of contact.
  float skinWidth = 0.02f;
  bool useGravity = true;
  std::uint32_t collisionMask = kAllLayers;  // layers that block the capsule
  bool operator==(const CapsuleMoveSettings&) const = default;
};

// Moves an upright capsule body through a world by sweep and slide: it slides along walls,
// climbs steps up to stepHeight and slopes up to slopeLimit, stays on the ground going
// down them, falls under the world's gravity and tracks how far it fell. It keeps the movement
// state; the world and the body are passed to each call. The body's pose is its centre.
class CapsuleMover : public CapsuleMoveSettings {
public:
  // velocity in units per second; its y part adds to the mover's own vertical speed (gravity,
  // jumps) for this move only. A deltaSeconds of 0 moves nothing.
  void move(const PhysicsWorld& world, CollisionBody& capsule, const glm::vec3& velocity, float deltaSeconds);
  // Leaves the ground upward at upSpeed (units per second) from the next move on.
  void jump(float upSpeed);
  // Forgets speed and flight, after the body was placed somewhere by hand: a fall is measured
  // from where it now is, and the next move finds the ground anew.
  void resetMotion();

  bool isGrounded() const { return grounded_; }
  float verticalSpeed() const { return verticalSpeed_; }
  // While airborne, how far the feet are below the highest point since leaving the ground.
  float fallDistance() const { return grounded_ ? 0.f : fallDistance_; }
  // The drop of the latest landing, and whether that landing happened in the last move.
  float lastLandingFallDistance() const { return lastLandingFall_; }
  bool landedLastMove() const { return landedLastMove_; }

  // Whether the capsule could take `height` (total, world units) with its feet kept in place:
  // shrinking always fits, growing does not when a ceiling is in the way.
  bool fits(const PhysicsWorld& world, const CollisionBody& capsule, float height) const;

private:
  // Where the capsule came to rest, standing still on the ground, and what stood around it then.
  struct Rest {
    const PhysicsWorld* world = nullptr;
    glm::vec3 centre{0.f};
    glm::vec3 axis{0.f};
    float radius = 0.f;
    float height = 0.f;
    CapsuleMoveSettings settings;
    std::vector<BodySnapshot> around;
  };
  // A move without velocity from a rest whose capsule, settings and surroundings are unchanged
  // would sweep the same world from the same place and find the same ground: it can be skipped.
  bool stillAtRest(const PhysicsWorld& world, const CollisionBody& capsule);
  void rememberRest(const PhysicsWorld& world, const CollisionBody& capsule);
  // The box every query of a move without velocity from `centre` stays inside.
  void restBounds(const CollisionBody& capsule, const glm::vec3& centre, glm::vec3& min, glm::vec3& max) const;

  glm::vec3 resolvePenetration(const PhysicsWorld& world, const CollisionBody& capsule, glm::vec3 p) const;
  float clearanceUp(const PhysicsWorld& world, const CollisionBody& capsule, const glm::vec3& p, float distance) const;
  // Contacts above stepTop count as walls, whatever their slope.
  glm::vec3 slide(const PhysicsWorld& world, const CollisionBody& capsule, glm::vec3 p, glm::vec3 motion,
                  bool levelWalls, float stepTop) const;
  // Moves down by up to `distance`, looking `reach` further for ground to keep to.
  glm::vec3 settle(const PhysicsWorld& world, const CollisionBody& capsule, glm::vec3 p, float distance, float reach,
                   float stepTop);
  bool walkable(const glm::vec3& normal) const;
  bool onStepEdge(const PhysicsWorld& world, const CollisionBody& capsule, const glm::vec3& centre,
                  const glm::vec3& contact, float stepTop) const;

  bool grounded_ = false;
  float verticalSpeed_ = 0.f;
  float peakFeet_ = std::numeric_limits<float>::lowest();
  float fallDistance_ = 0.f;
  // Where the feet would rest on the ground last stood on (on an edge, the edge's top).
  float supportFeet_ = 0.f;
  float lastLandingFall_ = 0.f;
  bool landedLastMove_ = false;
  bool resting_ = false;
  Rest rest_;
  std::vector<BodySnapshot> aroundNow_;  // kept to reuse its storage
};

}  // namespace sl
