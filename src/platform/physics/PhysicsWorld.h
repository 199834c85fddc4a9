#pragma once
#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

#include "platform/physics/PhysicsLayers.h"
#include "platform/physics/RaycastHit.h"

class btDiscreteDynamicsWorld;

namespace sl {

class CollisionBody;

// The deepest overlap of a body with the world, and the way out of it.
struct Penetration {
  glm::vec3 normal{0.f};  // unit, pointing out of the other body toward the tested one
  float depth = 0.f;      // world units, positive
  CollisionBody* other = nullptr;
};

// A body as the world's queries find it at one moment.
struct BodySnapshot {
  std::uint64_t serial = 0;
  std::uint64_t revision = 0;
  glm::vec3 position{0.f};
  glm::quat rotation{1.f, 0.f, 0.f, 0.f};
  bool operator==(const BodySnapshot&) const = default;
};

// A Bullet collision world with dynamics, for one scene: the bodies in it, queries against them
// and a fixed-step simulation of its rigid bodies.
//
// Casts take a direction (any length but zero), a distance and a layer mask, and only see bodies
// whose layer bit is in the mask. A ray or sphere that starts inside a box, sphere or capsule
// does not hit it; triangle meshes are hit from either side. Rays meet boxes, spheres and
// capsules exactly, not through Bullet's approximate convex casts.
class PhysicsWorld {
public:
  static constexpr glm::vec3 kDefaultGravity{0.f, -9.81f, 0.f};
  static constexpr float kDefaultFixedStepSeconds = 1.f / 60.f;

  PhysicsWorld();
  ~PhysicsWorld();  // leaves the bodies still in it unregistered, not destroyed
  PhysicsWorld(const PhysicsWorld&) = delete;
  PhysicsWorld& operator=(const PhysicsWorld&) = delete;

  void add(CollisionBody& body);     // a body is in at most one world at a time
  void remove(CollisionBody& body);  // no effect on a body not in this world
  const std::vector<CollisionBody*>& bodies() const { return bodies_; }

  glm::vec3 gravity() const { return gravity_; }
  void setGravity(const glm::vec3& gravity);

  // Every hit within maxDistance, nearest first, one per body (its nearest). The order is part
  // of the contract: a sight test scanning the hits meets a wall before what lies behind it.
  std::vector<RaycastHit> raycastAll(const glm::vec3& origin, const glm::vec3& direction, float maxDistance,
                                     std::uint32_t layerMask = kAllLayers) const;
  // The same into `hits`, replacing what it held and keeping its storage: for callers that cast
  // every frame.
  void raycastAll(const glm::vec3& origin, const glm::vec3& direction, float maxDistance, std::uint32_t layerMask,
                  std::vector<RaycastHit>& hits) const;
  std::optional<RaycastHit> raycast(const glm::vec3& origin, const glm::vec3& direction, float maxDistance,
                                    std::uint32_t layerMask = kAllLayers) const;
  // The first body a sphere swept from origin touches; distance is how far the centre travelled.
  std::optional<RaycastHit> sphereCast(const glm::vec3& origin, float radius, const glm::vec3& direction,
                                       float maxDistance, std::uint32_t layerMask = kAllLayers) const;

  // Every body touching or inside the box (centre, half extents, rotation), once each, in the
  // order the world finds them; for trigger volumes.
  std::vector<CollisionBody*> overlapBox(const glm::vec3& center, const glm::vec3& halfExtents,
                                         const glm::quat& rotation, std::uint32_t layerMask = kAllLayers) const;

  // Every body whose bounds meet the box from min to max that a sweep of `body` with layerMask
  // could meet, in serial order, into out (cleared first): two equal lists of one box mean that
  // no such sweep within it can tell the two moments apart.
  void snapshotBodiesIn(const glm::vec3& min, const glm::vec3& max, const CollisionBody& body, std::uint32_t layerMask,
                        std::vector<BodySnapshot>& out) const;

  // Sweeps a convex body's own shape (kept at its rotation) from one centre point to another.
  // Skips the body itself and the bodies it ignores collisions with; for character movement.
  // Only surfaces the motion goes into stop it: what it slides along or moves away from does
  // not, so a body resting against a wall can walk along it or leave it.
  std::optional<RaycastHit> sweep(const CollisionBody& body, const glm::vec3& from, const glm::vec3& to,
                                  std::uint32_t layerMask) const;
  // The deepest overlap of the body's shape placed at a centre point, with the same skips.
  std::optional<Penetration> deepestPenetration(const CollisionBody& body, const glm::vec3& at,
                                                std::uint32_t layerMask) const;

  // Runs as many fixed steps as the accumulated (scaled) time allows, at most maxSteps per call;
  // time beyond that is dropped so a long frame cannot snowball. A time scale of 0 passes 0 here
  // and freezes the bodies. Returns the number of steps run.
  int advance(float scaledDeltaSeconds, int maxSteps = 8);
  float fixedStepSeconds() const { return fixedStep_; }
  void setFixedStepSeconds(float seconds);  // [Limit: > 0]

  btDiscreteDynamicsWorld& bullet() { return *world_; }
  const btDiscreteDynamicsWorld& bullet() const { return *world_; }

private:
  friend class CollisionBody;
  struct Parts;
  void dropContacts(CollisionBody& a, CollisionBody& b);

  std::unique_ptr<Parts> parts_;  // before world_: the world points into the parts
  std::unique_ptr<btDiscreteDynamicsWorld> world_;
  std::vector<CollisionBody*> bodies_;
  glm::vec3 gravity_ = kDefaultGravity;
  float fixedStep_ = kDefaultFixedStepSeconds;
  double accumulated_ = 0.0;
};

}  // namespace sl
