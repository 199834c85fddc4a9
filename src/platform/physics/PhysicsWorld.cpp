/*
 * Holds collision bodies in a Bullet world, answers ray, sweep and overlap queries on it and steps
 * it at a fixed length. A query builds a callback that filters bodies by layer and gathers what
 * Bullet reports, and the PhysicsWorld method then turns that into results in world units. Ray
 * callbacks settle boxes, spheres and capsules themselves and leave other shapes to Bullet. The
 * bodies are not owned: add and remove only link them, keeping bodies_ and each body's stored
 * index in agreement.
 */
#include "platform/physics/PhysicsWorld.h"

#include <algorithm>
#include <cassert>
#include <cmath>

#include <btBulletDynamicsCommon.h>
#include <glm/geometric.hpp>

#include "platform/engine/Component.h"
#include "platform/physics/BulletMath.h"
#include "platform/physics/Collider.h"
#include "platform/physics/CollisionBody.h"
#include "platform/physics/ExactRayTest.h"

namespace sl {

namespace {

// Bullet needs a finite ray end; this is far beyond any level.
constexpr float kFarthest = 1e6f;
// Contacts and pair algorithms Bullet keeps ready in its pools.
constexpr int kContactPool = 256;

// add stores a body's layer as its filter group, so a body on layer 3 has group 8 and passes a
// mask with bit 3 set.
bool inMask(const btBroadphaseProxy* proxy, std::uint32_t layerMask) {
  return (static_cast<std::uint32_t>(proxy->m_collisionFilterGroup) & layerMask) != 0;
}

// What a query made with a body's own shape can meet: bodies on the mask's layers other than the
// body itself and those it and they do not ignore. Without a body, anything on the layers.
bool meets(const btBroadphaseProxy* proxy, std::uint32_t layerMask, const btCollisionObject* self) {
  if (!inMask(proxy, layerMask)) return false;
  if (!self) return true;
  auto* other = static_cast<const btCollisionObject*>(proxy->m_clientObject);
  // Asked in both directions because each Bullet object keeps its own list of objects it ignores.
  return other != self && self->checkCollideWith(other) && other->checkCollideWith(self);
}

// body must not be null. Its collider may be, and then the hit has no game object either.
RaycastHit makeHit(CollisionBody* body, const glm::vec3& point, const glm::vec3& normal, float distance) {
  Collider* collider = body->collider();
  return {body, collider, collider ? &collider->gameObject() : nullptr, point, normal, distance};
}

// Contacts are generated only for pairs that share layers, are not both static or kinematic
// (nothing moves them apart) and do not ignore each other.
struct PairFilter final : btOverlapFilterCallback {
  bool needBroadphaseCollision(btBroadphaseProxy* p0, btBroadphaseProxy* p1) const override {
    // A custom filter replaces Bullet's own group and mask test, so that test has to be repeated
    // here.
    if (!(p0->m_collisionFilterGroup & p1->m_collisionFilterMask) ||
        !(p1->m_collisionFilterGroup & p0->m_collisionFilterMask)) {
      return false;
    }
    auto* a = static_cast<const btCollisionObject*>(p0->m_clientObject);
    auto* b = static_cast<const btCollisionObject*>(p1->m_clientObject);
    if (a->isStaticOrKinematicObject() && b->isStaticOrKinematicObject()) return false;
    return a->checkCollideWith(b) && b->checkCollideWith(a);
  }
};

// Boxes, spheres and capsules are tested exactly in needsCollision, which Bullet calls once per
// body whose bounds the ray crosses; only meshes go on to Bullet's own (exact) triangle test.
struct AllRayHits final : btCollisionWorld::RayResultCallback {
  AllRayHits(std::uint32_t mask, const btVector3& from, const btVector3& way, float reach,
             std::vector<RaycastHit>& found)
      : layerMask(mask), origin(from), direction(way), length(reach), hits(found) {}

  bool needsCollision(btBroadphaseProxy* proxy) const override {
    if (!inMask(proxy, layerMask)) return false;
    auto* object = static_cast<const btCollisionObject*>(proxy->m_clientObject);
    // Uses the full length rather than the nearest hit so far, since farther bodies are wanted as
    // well.
    bullet::ExactRayHit exact = bullet::exactRayTest(*object, origin, direction, length);
    if (!exact.tested) return true;
    if (exact.hit) record(object, exact.distance, exact.normal);
    // The body is settled, hit or miss. Returning true would let Bullet test it again and could
    // report it twice.
    return false;
  }

  btScalar addSingleResult(btCollisionWorld::LocalRayResult& result, bool normalInWorldSpace) override {
    btVector3 normal = normalInWorldSpace
                           ? result.m_hitNormalLocal
                           : result.m_collisionObject->getWorldTransform().getBasis() * result.m_hitNormalLocal;
    // The fraction is a share of the whole ray: 0.25 on a ray of 40 units is a distance of 10.
    record(result.m_collisionObject, result.m_hitFraction * length, normal.normalized());
    // Leaving the closest fraction at 1 keeps Bullet reporting every hit.
    return m_closestHitFraction;
  }

  // Const because needsCollision is; the list is held by reference and can still grow. The point
  // stays zero until raycastAll fills it in for the hits it keeps.
  void record(const btCollisionObject* object, float distance, const btVector3& normal) const {
    CollisionBody* body = CollisionBody::fromBullet(object);
    hits.push_back(makeHit(body, glm::vec3(0.f), bullet::toGlm(normal), distance));
  }

  std::uint32_t layerMask;
  btVector3 origin;
  btVector3 direction;
  float length;
  std::vector<RaycastHit>& hits;
};

struct ClosestRayHit final : btCollisionWorld::RayResultCallback {
  ClosestRayHit(std::uint32_t mask, const btVector3& from, const btVector3& way, float reach)
      : layerMask(mask), origin(from), direction(way), length(reach) {}

  bool needsCollision(btBroadphaseProxy* proxy) const override {
    if (!inMask(proxy, layerMask)) return false;
    auto* object = static_cast<const btCollisionObject*>(proxy->m_clientObject);
    // Only the stretch before the nearest hit so far is tested. On a ray of 100 units with a hit
    // at fraction 0.3, the next shape has to be met within 30.
    bullet::ExactRayHit exact = bullet::exactRayTest(*object, origin, direction, m_closestHitFraction * length);
    if (!exact.tested) return true;
    if (exact.hit) record(object, exact.distance / length, exact.normal);
    return false;
  }

  btScalar addSingleResult(btCollisionWorld::LocalRayResult& result, bool normalInWorldSpace) override {
    btVector3 worldNormal = normalInWorldSpace
                                ? result.m_hitNormalLocal
                                : result.m_collisionObject->getWorldTransform().getBasis() * result.m_hitNormalLocal;
    record(result.m_collisionObject, result.m_hitFraction, worldNormal.normalized());
    // Bullet takes the returned fraction as the new limit for the rest of this body's test.
    return result.m_hitFraction;
  }

  // Bullet reads m_closestHitFraction to cut its mesh tests short.
  void record(const btCollisionObject* object, float fraction, const btVector3& hitNormal) const {
    // Bodies arrive in no useful order, so a farther hit may come later. At equal fractions the
    // first one stays, and as the fraction starts at 1, a hit exactly at the ray's end is not
    // taken.
    if (fraction >= m_closestHitFraction) return;
    // Bullet declares needsCollision const, yet the exact hits found there must be stored. The
    // cast is valid because the callback object itself is not const.
    auto* self = const_cast<ClosestRayHit*>(this);
    self->m_closestHitFraction = fraction;
    // hasHit tests this pointer, so an exact hit must set it just as Bullet's own would.
    self->m_collisionObject = object;
    self->normal = hitNormal;
  }

  std::uint32_t layerMask;
  btVector3 origin;
  btVector3 direction;
  float length;
  btVector3 normal;
};

// Bullet reports the normal out of the hit body, toward the swept shape.
struct ClosestSweepHit final : btCollisionWorld::ConvexResultCallback {
  // Used by sphereCast, which has no body of its own and may pass over whatever the sphere starts
  // in.
  ClosestSweepHit(std::uint32_t mask, const btCollisionObject* ignored, bool skipOverlaps)
      : layerMask(mask), self(ignored), skipStartOverlaps(skipOverlaps) {}
  // Only surfaces the motion goes into count. A shape sliding along a wall it almost touches
  // (within the cast's tolerance) is otherwise reported as stopped at once.
  ClosestSweepHit(std::uint32_t mask, const btCollisionObject* ignored, const btVector3& sweep)
      : layerMask(mask), self(ignored), skipStartOverlaps(false), motion(sweep.normalized()), intoSurfacesOnly(true) {}

  bool needsCollision(btBroadphaseProxy* proxy) const override { return meets(proxy, layerMask, self); }

  btScalar addSingleResult(btCollisionWorld::LocalConvexResult& result, bool normalInWorldSpace) override {
    // Bullet reports a shape that starts overlapping a body as a hit at fraction 0.
    if (skipStartOverlaps && result.m_hitFraction <= 0.f) return m_closestHitFraction;
    btVector3 worldNormal = normalInWorldSpace
                                ? result.m_hitNormalLocal
                                : result.m_hitCollisionObject->getWorldTransform().getBasis() * result.m_hitNormalLocal;
    // The normal must oppose the motion by at least the grazing cosine. Moving along +x, a wall
    // facing -x gives -1 and counts, while a floor facing +y gives 0 and is passed over. Returning
    // the old fraction leaves the search range as it was.
    if (intoSurfacesOnly && worldNormal.normalized().dot(motion) > -kGrazingCosine) return m_closestHitFraction;
    // No comparison is needed, as Bullet reports only hits within the current closest fraction.
    // Each accepted hit therefore replaces the one before.
    m_closestHitFraction = result.m_hitFraction;
    object = result.m_hitCollisionObject;
    point = result.m_hitPointLocal;
    normal = worldNormal;
    return result.m_hitFraction;
  }

  // About half a degree off parallel.
  static constexpr float kGrazingCosine = 0.01f;

  std::uint32_t layerMask;
  const btCollisionObject* self;
  bool skipStartOverlaps;
  btVector3 motion{0.f, 0.f, 0.f};
  bool intoSurfacesOnly = false;
  // Stays null when nothing was accepted, which is how the callers recognise a miss.
  const btCollisionObject* object = nullptr;
  btVector3 point;
  btVector3 normal;
};

// Keeps the one contact with the greatest depth among all bodies the probe touches.
struct DeepestContact final : btCollisionWorld::ContactResultCallback {
  DeepestContact(std::uint32_t mask, const btCollisionObject* shape, const btCollisionObject* ignored)
      : layerMask(mask), probe(shape), self(ignored) {}

  bool needsCollision(btBroadphaseProxy* proxy) const override { return meets(proxy, layerMask, self); }

  btScalar addSingleResult(btManifoldPoint& point, const btCollisionObjectWrapper* wrap0, int, int,
                           const btCollisionObjectWrapper* wrap1, int, int) override {
    // Bullet's distance is negative in an overlap, so -0.03 becomes a depth of 0.03.
    float depth = -point.getDistance();
    if (depth <= best.depth) return 0.f;
    // The normal points from body 1 toward body 0.
    bool probeIsFirst = wrap0->getCollisionObject() == probe;
    best.depth = depth;
    // Bullet may pass the pair in either order. After the flip the stored normal always points
    // toward the probe, the direction that pushes it out of the other body.
    best.normal = bullet::toGlm(probeIsFirst ? point.m_normalWorldOnB : -point.m_normalWorldOnB);
    best.other = CollisionBody::fromBullet(probeIsFirst ? wrap1->getCollisionObject() : wrap0->getCollisionObject());
    return 0.f;
  }

  std::uint32_t layerMask;
  const btCollisionObject* probe;
  const btCollisionObject* self;
  Penetration best;
};

// Collects every body the probe touches, without repeats. probe must be set before the test runs,
// or the probe cannot be told from the body it meets.
struct AllContacts final : btCollisionWorld::ContactResultCallback {
  explicit AllContacts(std::uint32_t mask) : layerMask(mask) {}

  bool needsCollision(btBroadphaseProxy* proxy) const override { return inMask(proxy, layerMask); }

  btScalar addSingleResult(btManifoldPoint& point, const btCollisionObjectWrapper* wrap0, int, int,
                           const btCollisionObjectWrapper* wrap1, int, int) override {
    // Bullet also reports points that are close but still apart. A distance of exactly 0 counts as
    // touching.
    if (point.getDistance() > 0.f) return 0.f;
    const btCollisionObject* other =
        wrap0->getCollisionObject() == probe ? wrap1->getCollisionObject() : wrap0->getCollisionObject();
    CollisionBody* body = CollisionBody::fromBullet(other);
    // A body can give several contact points, one call for each.
    if (body && std::find(found.begin(), found.end(), body) == found.end()) found.push_back(body);
    return 0.f;
  }

  std::uint32_t layerMask;
  const btCollisionObject* probe = nullptr;
  std::vector<CollisionBody*> found;
};

struct BodiesInBox final : btBroadphaseAabbCallback {
  BodiesInBox(std::uint32_t mask, const btCollisionObject* ignored, std::vector<BodySnapshot>& found)
      : layerMask(mask), self(ignored), out(found) {}

  // Sees only bounds, so a body can be listed although its actual shape stays clear of the box.
  // Returning true keeps the search going.
  bool process(const btBroadphaseProxy* proxy) override {
    // The bodies the character sweeps meet.
    if (!meets(proxy, layerMask, self)) return true;
    auto* other = static_cast<const btCollisionObject*>(proxy->m_clientObject);
    const CollisionBody* body = CollisionBody::fromBullet(other);
    const btTransform& pose = other->getWorldTransform();
    // The pose is copied, so the snapshot still shows this moment after the body has moved.
    out.push_back(
        {body->serial(), body->revision(), bullet::toGlm(pose.getOrigin()), bullet::toGlm(pose.getRotation())});
    return true;
  }

  std::uint32_t layerMask;
  const btCollisionObject* self;
  std::vector<BodySnapshot>& out;
};

// A stable insertion sort: hit lists are short, and it allocates nothing.
void sortNearestFirst(std::vector<RaycastHit>& hits) {
  for (std::size_t i = 1; i < hits.size(); ++i) {
    RaycastHit hit = hits[i];
    std::size_t j = i;
    // The strict comparison leaves hits at equal distances in the order they were found.
    for (; j > 0 && hits[j - 1].distance > hit.distance; --j) hits[j] = hits[j - 1];
    hits[j] = hit;
  }
}

// A triangle mesh reports each of its faces the ray crosses; keep its nearest.
void keepNearestPerBody(std::vector<RaycastHit>& hits) {
  // Needs the list sorted nearest first, since the first hit of a body is the one kept. Hits on A
  // at 2, B at 3 and A at 5 become A at 2 and B at 3. Kept entries move forward in place, and kept
  // never passes i, so no unread hit is overwritten.
  std::size_t kept = 0;
  for (std::size_t i = 0; i < hits.size(); ++i) {
    bool seen = false;
    for (std::size_t j = 0; j < kept && !seen; ++j) seen = hits[j].body == hits[i].body;
    if (!seen) hits[kept++] = hits[i];
  }
  hits.resize(kept);
}

// Bullet's default pools reserve 4096 contacts and as many pair algorithms up front, about 4 MB; a
// level keeps far fewer alive at once, and Bullet takes any more from the heap.
btDefaultCollisionConstructionInfo smallPools() {
  btDefaultCollisionConstructionInfo info;
  info.m_defaultMaxPersistentManifoldPoolSize = kContactPool;
  info.m_defaultMaxCollisionAlgorithmPoolSize = kContactPool;
  return info;
}

}  // namespace

// The Bullet world keeps plain pointers to these, so they must outlive it. configuration comes
// before dispatcher because the dispatcher is built from its address.
struct PhysicsWorld::Parts {
  btDefaultCollisionConfiguration configuration{smallPools()};
  btCollisionDispatcher dispatcher{&configuration};
  btDbvtBroadphase broadphase;
  btSequentialImpulseConstraintSolver solver;
  PairFilter pairFilter;
};

PhysicsWorld::PhysicsWorld() : parts_(std::make_unique<Parts>()) {
  world_ = std::make_unique<btDiscreteDynamicsWorld>(&parts_->dispatcher, &parts_->broadphase, &parts_->solver,
                                                     &parts_->configuration);
  // Set before any body is added, so that every pair goes through the filter.
  world_->getPairCache()->setOverlapFilterCallback(&parts_->pairFilter);
  world_->setGravity(bullet::toBt(gravity_));
  // Static bodies update their bounds when they move (CollisionBody::setPose); refreshing all
  // of them every step would cost more than the step itself in a large level.
  world_->setForceUpdateAllAabbs(false);
}

// The bodies outlive the world or are destroyed elsewhere, so each is unlinked and no longer
// points to a world that is gone. Taking them from the back spares moving others into gaps.
PhysicsWorld::~PhysicsWorld() {
  while (!bodies_.empty()) remove(*bodies_.back());
}

void PhysicsWorld::add(CollisionBody& body) {
  assert(body.world_ == nullptr);
  // The layer goes in as the group, layer 2 as 4. The mask of -1 has every bit set, so layers
  // alone never keep two added bodies apart; they serve to select bodies in queries.
  world_->addRigidBody(&body.bullet(), static_cast<int>(layerBit(body.layer())), -1);
  body.world_ = this;
  body.worldIndex_ = int(bodies_.size());
  bodies_.push_back(&body);
}

void PhysicsWorld::remove(CollisionBody& body) {
  // Removing a body that is in no world, or in another one, does nothing.
  if (body.world_ != this) return;
  world_->removeRigidBody(&body.bullet());
  // The last body takes the free place, so the order of bodies_ can change with any removal.
  CollisionBody* last = bodies_.back();
  bodies_[static_cast<std::size_t>(body.worldIndex_)] = last;
  last->worldIndex_ = body.worldIndex_;
  bodies_.pop_back();
  // Cleared after the swap, which would otherwise give a body that was last its old index again.
  body.world_ = nullptr;
  body.worldIndex_ = -1;
}

void PhysicsWorld::setGravity(const glm::vec3& gravity) {
  gravity_ = gravity;
  world_->setGravity(bullet::toBt(gravity));
  // Bullet hands a new world gravity only to bodies that are awake. This loop also reaches the
  // sleeping ones, without waking them, so they fall correctly once something does.
  for (CollisionBody* body : bodies_) {
    if (body->usesGravity()) body->bullet().setGravity(bullet::toBt(gravity));
  }
}

std::vector<RaycastHit> PhysicsWorld::raycastAll(const glm::vec3& origin, const glm::vec3& direction, float maxDistance,
                                                 std::uint32_t layerMask) const {
  std::vector<RaycastHit> hits;
  raycastAll(origin, direction, maxDistance, layerMask, hits);
  return hits;
}

void PhysicsWorld::raycastAll(const glm::vec3& origin, const glm::vec3& direction, float maxDistance,
                              std::uint32_t layerMask, std::vector<RaycastHit>& hits) const {
  // Cleared before the checks, so a refused ray leaves an empty list instead of the previous
  // call's hits.
  hits.clear();
  float length = glm::length(direction);
  // Written as negated comparisons so that NaN is refused together with zero and negative values.
  if (!(length > 0.f) || !(maxDistance > 0.f)) return;
  maxDistance = std::min(maxDistance, kFarthest);
  // The direction's length has no effect on the reach: (0, 0, 2) with a maximum of 5 covers 5
  // units.
  glm::vec3 unit = direction / length;
  AllRayHits callback(layerMask, bullet::toBt(origin), bullet::toBt(unit), maxDistance, hits);
  world_->rayTest(bullet::toBt(origin), bullet::toBt(origin + unit * maxDistance), callback);
  // The order matters: the nearest hit per body can be picked only from a sorted list, and points
  // are computed only for the hits that remain.
  sortNearestFirst(hits);
  keepNearestPerBody(hits);
  for (RaycastHit& hit : hits) hit.point = origin + unit * hit.distance;
}

std::optional<RaycastHit> PhysicsWorld::raycast(const glm::vec3& origin, const glm::vec3& direction, float maxDistance,
                                                std::uint32_t layerMask) const {
  float length = glm::length(direction);
  if (!(length > 0.f) || !(maxDistance > 0.f)) return std::nullopt;
  maxDistance = std::min(maxDistance, kFarthest);
  glm::vec3 unit = direction / length;
  ClosestRayHit callback(layerMask, bullet::toBt(origin), bullet::toBt(unit), maxDistance);
  world_->rayTest(bullet::toBt(origin), bullet::toBt(origin + unit * maxDistance), callback);
  if (!callback.hasHit()) return std::nullopt;
  CollisionBody* body = CollisionBody::fromBullet(callback.m_collisionObject);
  // The fraction refers to the clamped distance, the same length the callback was given.
  float distance = callback.m_closestHitFraction * maxDistance;
  return makeHit(body, origin + unit * distance, bullet::toGlm(callback.normal), distance);
}

std::optional<RaycastHit> PhysicsWorld::sphereCast(const glm::vec3& origin, float radius, const glm::vec3& direction,
                                                   float maxDistance, std::uint32_t layerMask) const {
  float length = glm::length(direction);
  if (!(length > 0.f) || !(maxDistance > 0.f)) return std::nullopt;
  maxDistance = std::min(maxDistance, kFarthest);
  glm::vec3 unit = direction / length;
  btSphereShape sphere(std::max(radius, 0.f));
  // Bodies the sphere already overlaps at the origin are passed over, so the cast can report
  // something behind them.
  ClosestSweepHit callback(layerMask, nullptr, true);
  btTransform from = bullet::toBt(origin, glm::quat(1.f, 0.f, 0.f, 0.f));
  btTransform to = bullet::toBt(origin + unit * maxDistance, glm::quat(1.f, 0.f, 0.f, 0.f));
  world_->convexSweepTest(&sphere, from, to, callback);
  if (!callback.object) return std::nullopt;
  CollisionBody* body = CollisionBody::fromBullet(callback.object);
  // The distance is how far the centre travels, not how far away the touched point is. A sphere of
  // radius 0.5 sent straight at a wall 10 units off stops at about 9.5.
  return makeHit(body, bullet::toGlm(callback.point), bullet::toGlm(callback.normal.normalized()),
                 callback.m_closestHitFraction * maxDistance);
}

std::optional<RaycastHit> PhysicsWorld::sweep(const CollisionBody& body, const glm::vec3& from, const glm::vec3& to,
                                              std::uint32_t layerMask) const {
  // Bullet sweeps only convex shapes, and the cast below does not check. A triangle mesh must not
  // get here.
  assert(body.shape().bullet()->isConvex());
  // Without motion there is no direction to normalise for the callback.
  if (from == to) return std::nullopt;
  const btCollisionObject* self = &body.bullet();
  ClosestSweepHit callback(layerMask, self, bullet::toBt(to - from));
  // The body's current rotation is used at both ends, so the shape slides without turning. from
  // need not be where the body is.
  btQuaternion rotation = self->getWorldTransform().getRotation();
  world_->convexSweepTest(static_cast<const btConvexShape*>(body.shape().bullet()),
                          btTransform(rotation, bullet::toBt(from)), btTransform(rotation, bullet::toBt(to)), callback);
  if (!callback.object) return std::nullopt;
  CollisionBody* other = CollisionBody::fromBullet(callback.object);
  btVector3 normal = callback.normal.normalized();
  return makeHit(other, bullet::toGlm(callback.point), bullet::toGlm(normal),
                 callback.m_closestHitFraction * glm::length(to - from));
}

std::optional<Penetration> PhysicsWorld::deepestPenetration(const CollisionBody& body, const glm::vec3& at,
                                                            std::uint32_t layerMask) const {
  // A stand-in at the tested place, so the body itself need not move.
  btCollisionObject probe;
  // The probe borrows the shape and is never added to the world, so other queries cannot meet it.
  probe.setCollisionShape(body.shape().bullet());
  probe.setWorldTransform(btTransform(body.bullet().getWorldTransform().getRotation(), bullet::toBt(at)));
  // The body itself is passed as the one to ignore. Otherwise a probe placed near it would report
  // the body's own shape.
  DeepestContact callback(layerMask, &probe, &body.bullet());
  // Bullet does not declare contactTest const, although the query leaves the world's bodies where
  // they are.
  const_cast<btDiscreteDynamicsWorld&>(*world_).contactTest(&probe, callback);
  if (!callback.best.other) return std::nullopt;
  return callback.best;
}

std::vector<CollisionBody*> PhysicsWorld::overlapBox(const glm::vec3& center, const glm::vec3& halfExtents,
                                                     const glm::quat& rotation, std::uint32_t layerMask) const {
  // Negative half extents are raised to 0, which leaves a flat or point-like box.
  btBoxShape box(bullet::toBt(glm::max(halfExtents, glm::vec3(0.f))));
  btCollisionObject probe;
  probe.setCollisionShape(&box);
  probe.setWorldTransform(bullet::toBt(center, rotation));
  AllContacts callback(layerMask);
  callback.probe = &probe;
  const_cast<btDiscreteDynamicsWorld&>(*world_).contactTest(&probe, callback);
  return callback.found;
}

void PhysicsWorld::snapshotBodiesIn(const glm::vec3& min, const glm::vec3& max, const CollisionBody& body,
                                    std::uint32_t layerMask, std::vector<BodySnapshot>& out) const {
  out.clear();
  BodiesInBox callback(layerMask, &body.bullet(), out);
  // Asks the broadphase tree alone, which is cheap because no shape is tested.
  parts_->broadphase.aabbTest(bullet::toBt(min), bullet::toBt(max), callback);
  // The tree returns bodies in an order that depends on its inner layout. Sorting by serial gives
  // the same bodies the same order every time, so two snapshots can be compared entry by entry.
  std::sort(out.begin(), out.end(), [](const BodySnapshot& a, const BodySnapshot& b) { return a.serial < b.serial; });
}

int PhysicsWorld::advance(float scaledDeltaSeconds, int maxSteps) {
  // Time left over from earlier frames is carried along, and negative time counts as none.
  accumulated_ += std::max(scaledDeltaSeconds, 0.f);
  // The tolerance keeps a frame of exactly one step from waiting a frame on rounding.
  constexpr double kTolerance = 1e-6;
  int steps = 0;
  // With steps of 0.02, a frame of 0.05 runs two and leaves 0.01 for the next frame.
  while (accumulated_ + kTolerance >= fixedStep_ && steps < maxSteps) {
    // With 0 substeps Bullet takes one step of exactly this length. Otherwise it would keep a
    // second time account beside accumulated_.
    world_->stepSimulation(fixedStep_, 0);
    accumulated_ -= fixedStep_;
    ++steps;
  }
  // At the limit, whole steps still owed are dropped so that a slow frame does not burden the
  // following ones. With steps of 0.02 and a limit of 5, a frame of 0.51 runs 5, has 0.41 left and
  // keeps only 0.01.
  if (steps == maxSteps) accumulated_ = std::fmod(accumulated_, double(fixedStep_));
  // A step taken thanks to the tolerance can leave a tiny negative rest.
  accumulated_ = std::max(accumulated_, 0.0);
  return steps;
}

void PhysicsWorld::setFixedStepSeconds(float seconds) {
  // A step of 0 would turn the remainder taken in advance into NaN, which would then stay in
  // accumulated_.
  assert(seconds > 0.f);
  fixedStep_ = seconds;
}

void PhysicsWorld::dropContacts(CollisionBody& a, CollisionBody& b) {
  // A body that is in no world has no proxy, and then there is no pair to remove.
  btBroadphaseProxy* pa = a.bullet().getBroadphaseHandle();
  btBroadphaseProxy* pb = b.bullet().getBroadphaseHandle();
  // PairFilter is asked when two bounds begin to overlap. A pair that already exists has to be
  // taken out by hand, and its contacts go with it.
  if (pa && pb) world_->getPairCache()->removeOverlappingPair(pa, pb, world_->getDispatcher());
  // A body resting on the other went to sleep on that contact; wake it to fall.
  if (a.isDynamic()) a.bullet().activate(true);
  if (b.isDynamic()) b.bullet().activate(true);
}

}  // namespace sl
