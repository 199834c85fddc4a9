#include "platform/physics/CapsuleMover.h"

#include <algorithm>
#include <cassert>
#include <cmath>

#include <glm/common.hpp>
#include <glm/geometric.hpp>
#include <glm/trigonometric.hpp>

#include "platform/physics/CollisionBody.h"
#include "platform/physics/PhysicsWorld.h"

namespace sl {

namespace {

constexpr int kSlideIterations = 4;
constexpr int kPenetrationIterations = 4;
constexpr float kMinMove = 1e-5f;
// A step exactly stepHeight high still counts as climbable against rounding.
constexpr float kStepTolerance = 1e-3f;
const glm::vec3 kUp{0.f, 1.f, 0.f};

float halfHeight(const CollisionBody& capsule) { return 0.5f * capsule.shape().height(); }

}  // namespace

void CapsuleMover::move(const PhysicsWorld& world, CollisionBody& capsule, const glm::vec3& velocity,
                        float deltaSeconds) {
  assert(capsule.shape().kind() == ShapeKind::Capsule);
  landedLastMove_ = false;
  if (!(deltaSeconds > 0.f)) return;
  bool standingStill = grounded_ && velocity == glm::vec3(0.f);
  if (standingStill && stillAtRest(world, capsule)) return;
  resting_ = false;
  const glm::vec3 before = capsule.position();
  glm::vec3 p = resolvePenetration(world, capsule, before);
  float half = halfHeight(capsule);
  float feetBefore = p.y - half;
  bool wasGrounded = grounded_;

  if (wasGrounded) verticalSpeed_ = std::max(verticalSpeed_, 0.f);
  float speedBefore = verticalSpeed_;
  if (!wasGrounded && useGravity) verticalSpeed_ += world.gravity().y * deltaSeconds;
  // The mean of the step's speeds: a fall of any height takes the time free fall takes.
  float vertical = (velocity.y + 0.5f * (speedBefore + verticalSpeed_)) * deltaSeconds;
  glm::vec3 horizontal(velocity.x * deltaSeconds, 0.f, velocity.z * deltaSeconds);
  bool walking = wasGrounded && vertical <= 0.f;
  // Measured from the ground, which the feet rest a skin's width above.
  float stepTop = walking ? feetBefore - skinWidth + stepHeight + kStepTolerance : std::numeric_limits<float>::max();

  glm::vec3 start = p;
  // Up by a step's height while walking (to pass over what is lower), or by the rise.
  float rise = walking ? stepHeight : std::max(vertical, 0.f);
  float raised = rise > 0.f ? clearanceUp(world, capsule, p, rise) : 0.f;
  p.y += raised;
  if (!walking && vertical > 0.f && raised < rise - kMinMove) verticalSpeed_ = std::min(verticalSpeed_, 0.f);

  p = slide(world, capsule, p, horizontal, true, stepTop);

  // Back down by the step, and by the fall; walking keeps to ground up to a step below.
  float drop = (walking ? raised : 0.f) + std::max(-vertical, 0.f);
  p = settle(world, capsule, p, drop, walking ? stepHeight : 0.f, stepTop);
  if (walking && !grounded_) {
    // Raised, the round bottom can pass over the edge of a step too high and come down on
    // it; walk at ground level instead, where that edge is a wall.
    p = slide(world, capsule, start, horizontal, true, stepTop);
    p = settle(world, capsule, p, std::max(-vertical, 0.f), stepHeight, stepTop);
  }

  float feet = p.y - half;
  if (grounded_) {
    if (!wasGrounded) {
      landedLastMove_ = true;
      lastLandingFall_ = std::max(peakFeet_ - feet, 0.f);
    }
    verticalSpeed_ = 0.f;
    fallDistance_ = 0.f;
  } else {
    // Walking off a ledge, the round bottom rolls down over its edge before the capsule
    // leaves it; the fall is from the ledge's top.
    if (wasGrounded) peakFeet_ = std::max(feetBefore, supportFeet_);
    peakFeet_ = std::max({peakFeet_, feetBefore, feet});
    fallDistance_ = peakFeet_ - feet;
  }
  capsule.setPose(p, capsule.rotation());
  if (standingStill && grounded_ && glm::length(p - before) < kMinMove) rememberRest(world, capsule);
}

void CapsuleMover::jump(float upSpeed) {
  verticalSpeed_ = upSpeed;
  resting_ = false;
  if (grounded_) peakFeet_ = std::numeric_limits<float>::lowest();
  grounded_ = false;
}

void CapsuleMover::resetMotion() {
  grounded_ = false;
  resting_ = false;
  verticalSpeed_ = 0.f;
  peakFeet_ = std::numeric_limits<float>::lowest();
  fallDistance_ = 0.f;
  landedLastMove_ = false;
}

bool CapsuleMover::stillAtRest(const PhysicsWorld& world, const CollisionBody& capsule) {
  if (!resting_ || rest_.world != &world || !(rest_.settings == static_cast<const CapsuleMoveSettings&>(*this)) ||
      capsule.position() != rest_.centre || capsule.shape().radius() != rest_.radius ||
      capsule.shape().height() != rest_.height) {
    return false;
  }
  // Turning about the upright axis leaves an upright capsule the same shape in the same place.
  constexpr float kAxisTolerance = 1e-6f;
  glm::vec3 axisDrift = glm::abs(capsule.rotation() * kUp - rest_.axis);
  if (glm::max(axisDrift.x, glm::max(axisDrift.y, axisDrift.z)) > kAxisTolerance) return false;
  glm::vec3 min, max;
  restBounds(capsule, rest_.centre, min, max);
  world.snapshotBodiesIn(min, max, capsule, collisionMask, aroundNow_);
  return aroundNow_ == rest_.around;
}

void CapsuleMover::rememberRest(const PhysicsWorld& world, const CollisionBody& capsule) {
  rest_.world = &world;
  rest_.centre = capsule.position();
  rest_.axis = capsule.rotation() * kUp;
  rest_.radius = capsule.shape().radius();
  rest_.height = capsule.shape().height();
  rest_.settings = *this;
  glm::vec3 min, max;
  restBounds(capsule, rest_.centre, min, max);
  world.snapshotBodiesIn(min, max, capsule, collisionMask, rest_.around);
  resting_ = true;
}

void CapsuleMover::restBounds(const CollisionBody& capsule, const glm::vec3& centre, glm::vec3& min,
                              glm::vec3& max) const {
  // The raise by a step, the settle a step and a skin below the feet, the step-edge probe just
  // past the contact, and room for Bullet's margins.
  constexpr float kPadding = 0.25f;
  float side = capsule.shape().radius() + kPadding;
  float half = halfHeight(capsule);
  min = centre - glm::vec3(side, half + stepHeight + skinWidth + kPadding, side);
  max = centre + glm::vec3(side, half + stepHeight + kPadding, side);
}

bool CapsuleMover::fits(const PhysicsWorld& world, const CollisionBody& capsule, float height) const {
  float growth = height - capsule.shape().height();
  if (growth <= 0.f) return true;
  glm::vec3 p = capsule.position();
  std::optional<RaycastHit> hit = world.sweep(capsule, p, p + kUp * growth, collisionMask);
  return !hit || hit->distance >= growth;
}

glm::vec3 CapsuleMover::resolvePenetration(const PhysicsWorld& world, const CollisionBody& capsule, glm::vec3 p) const {
  for (int i = 0; i < kPenetrationIterations; ++i) {
    std::optional<Penetration> overlap = world.deepestPenetration(capsule, p, collisionMask);
    if (!overlap || overlap->depth < 1e-4f) break;
    p += overlap->normal * (overlap->depth + 1e-3f);
  }
  return p;
}

float CapsuleMover::clearanceUp(const PhysicsWorld& world, const CollisionBody& capsule, const glm::vec3& p,
                                float distance) const {
  std::optional<RaycastHit> hit = world.sweep(capsule, p, p + kUp * distance, collisionMask);
  return hit ? std::clamp(hit->distance - skinWidth, 0.f, distance) : distance;
}

glm::vec3 CapsuleMover::slide(const PhysicsWorld& world, const CollisionBody& capsule, glm::vec3 p, glm::vec3 motion,
                              bool levelWalls, float stepTop) const {
  for (int i = 0; i < kSlideIterations; ++i) {
    float length = glm::length(motion);
    if (length < kMinMove) break;
    std::optional<RaycastHit> hit = world.sweep(capsule, p, p + motion, collisionMask);
    if (!hit) return p + motion;
    glm::vec3 direction = motion / length;
    float travel = std::max(hit->distance - skinWidth, 0.f);
    p += direction * travel;
    glm::vec3 normal = hit->normal;
    bool wall = !walkable(normal) || hit->point.y > stepTop;
    if (levelWalls && wall) {
      // A wall only stops the sideways part: sliding along it never lifts the capsule.
      normal.y = 0.f;
      if (glm::length(normal) < 1e-4f) break;
      normal = glm::normalize(normal);
    }
    glm::vec3 rest = direction * (length - travel);
    motion = rest - normal * glm::dot(rest, normal);
  }
  return p;
}

glm::vec3 CapsuleMover::settle(const PhysicsWorld& world, const CollisionBody& capsule, glm::vec3 p, float distance,
                               float reach, float stepTop) {
  grounded_ = false;
  float total = distance + reach;
  if (total <= 0.f) return p;
  std::optional<RaycastHit> hit = world.sweep(capsule, p, p - kUp * (total + skinWidth), collisionMask);
  if (!hit) return p - kUp * distance;
  float travel = std::max(hit->distance - skinWidth, 0.f);
  bool flat = walkable(hit->normal);
  if (flat || onStepEdge(world, capsule, p - kUp * travel, hit->point, stepTop)) {
    grounded_ = true;
    p -= kUp * std::min(travel, total);
    supportFeet_ = flat ? p.y - halfHeight(capsule) : hit->point.y + skinWidth;
    return p;
  }
  // A steep face: down onto it, then along it for the rest of the fall.
  float down = std::min(travel, distance);
  p.y -= down;
  if (distance - down > kMinMove) p = slide(world, capsule, p, -kUp * (distance - down), false, stepTop);
  return p;
}

bool CapsuleMover::walkable(const glm::vec3& normal) const {
  return normal.y >= std::cos(glm::radians(slopeLimit)) - 1e-4f;
}

bool CapsuleMover::onStepEdge(const PhysicsWorld& world, const CollisionBody& capsule, const glm::vec3& centre,
                              const glm::vec3& contact, float stepTop) const {
  // The round bottom meets a step's edge at a slant even when the step's top is flat; look at
  // the surface just beyond the contact to tell an edge from a steep face.
  // Only an edge within a step of the capsule's bottom holds it up.
  float bottom = centre.y - halfHeight(capsule);
  if (contact.y > stepTop || contact.y > bottom + stepHeight + kStepTolerance) return false;
  glm::vec3 away(contact.x - centre.x, 0.f, contact.z - centre.z);
  float length = glm::length(away);
  if (length < 1e-4f) return false;
  glm::vec3 origin = contact + away / length * 0.02f + kUp * 0.05f;
  for (const RaycastHit& below : world.raycastAll(origin, -kUp, 0.1f, collisionMask)) {
    if (below.body == &capsule) continue;
    return walkable(below.normal) && std::abs(below.point.y - contact.y) < 0.06f;
  }
  return false;
}

}  // namespace sl
