/*
 * Wraps a Bullet rigid body and keeps its mass, motion type, layer and ignore list consistent with
 * the world it is in. Setters store the new value, then applyMotionType derives Bullet's flags,
 * inertia and gravity from the stored state, and reinsert re-registers the body where Bullet needs
 * that. Changes that queries can see also raise revision_. Ignore lists are symmetric, with each
 * body holding a raw pointer to the other, so the destructor has to unlink both sides.
 */
#include "platform/physics/CollisionBody.h"

#include <algorithm>
#include <atomic>
#include <cassert>
#include <utility>

#include <btBulletDynamicsCommon.h>

#include "platform/physics/BulletMath.h"
#include "platform/physics/PhysicsLayers.h"
#include "platform/physics/PhysicsWorld.h"

namespace sl {

namespace {

// Bodies are made on the loading thread too.
std::atomic<std::uint64_t> nextSerial{1};

}  // namespace

// Bullet keeps a pointer to the shape, so shape_ is declared, and therefore built, before body_
// and outlives it. The user pointer is what fromBullet reads back. Relaxed ordering is enough for
// the serial, which only has to be unique.
CollisionBody::CollisionBody(CollisionShape shape, int layer)
    : shape_(std::move(shape)), serial_(nextSerial.fetch_add(1, std::memory_order_relaxed)) {
  assert(layer >= 0 && layer < kPhysicsLayerCount);
  layer_ = layer;
  btRigidBody::btRigidBodyConstructionInfo info(0.f, nullptr, shape_.bullet());
  body_ = std::make_unique<btRigidBody>(info);
  body_->setUserPointer(this);
  applyMotionType();
}

CollisionBody::~CollisionBody() {
  // Bullet keeps ignore lists as raw pointers; a stale one would match a later body at the
  // same address.
  for (CollisionBody* other : ignored_) {
    other->body_->setIgnoreCollisionCheck(body_.get(), false);
    std::erase(other->ignored_, this);
  }
  // Runs while body_ is still alive, since members are destroyed after this block.
  if (world_) world_->remove(*this);
}

void CollisionBody::setShape(CollisionShape shape) {
  // Kept in a local because the add below needs the world after the body has left it.
  PhysicsWorld* world = world_;
  // Pairs in the world hold collision algorithms made for the old shape.
  if (world) world->remove(*this);
  shape_ = std::move(shape);
  ++revision_;
  body_->setCollisionShape(shape_.bullet());
  // Inertia depends on the shape, and a change to or from a mesh can change whether the body is
  // dynamic.
  applyMotionType();
  if (world) world->add(*this);
}

void CollisionBody::setLayer(int layer) {
  assert(layer >= 0 && layer < kPhysicsLayerCount);
  if (layer == layer_) return;
  layer_ = layer;
  ++revision_;
  reinsert();
}

glm::vec3 CollisionBody::position() const { return bullet::toGlm(body_->getWorldTransform().getOrigin()); }

glm::quat CollisionBody::rotation() const { return bullet::toGlm(body_->getWorldTransform().getRotation()); }

void CollisionBody::setPose(const glm::vec3& position, const glm::quat& rotation) {
  btTransform transform = bullet::toBt(position, rotation);
  body_->setWorldTransform(transform);
  // A kinematic body's velocity comes from the step between the interpolation pose and this one.
  if (!kinematic_) body_->setInterpolationWorldTransform(transform);
  // A sleeping body would otherwise hang at its new place. Its velocity is kept.
  if (isDynamic()) body_->activate(true);
  // Refreshes the broadphase box at once, so queries made before the next step find the body at
  // its new pose.
  if (world_) world_->bullet().updateSingleAabb(body_.get());
}

void CollisionBody::setMass(float kilograms) {
  float mass = std::max(kilograms, 0.f);
  if (mass == mass_) return;
  mass_ = mass;
  ++revision_;
  applyMotionType();
  reinsert();
}

void CollisionBody::setKinematic(bool kinematic) {
  if (kinematic == kinematic_) return;
  kinematic_ = kinematic;
  ++revision_;
  applyMotionType();
  reinsert();
}

void CollisionBody::setUseGravity(bool useGravity) {
  if (useGravity == useGravity_) return;
  useGravity_ = useGravity;
  // No revision_ change or reinsertion here: gravity affects the simulation, not what a query
  // finds.
  applyMotionType();
}

// Bullet's BVH triangle meshes are meant for static geometry, so a mesh with a mass of 5 that is
// not kinematic is still treated as static.
bool CollisionBody::isDynamic() const { return mass_ > 0.f && !kinematic_ && shape_.kind() != ShapeKind::Mesh; }

glm::vec3 CollisionBody::velocity() const { return bullet::toGlm(body_->getLinearVelocity()); }

void CollisionBody::setVelocity(const glm::vec3& velocity) {
  body_->setLinearVelocity(bullet::toBt(velocity));
  if (isDynamic()) body_->activate(true);
}

glm::vec3 CollisionBody::angularVelocityDegrees() const {
  return glm::degrees(bullet::toGlm(body_->getAngularVelocity()));
}

// On a 2 kg body an Impulse of 10 adds 5 m/s at once, while a Force of 10 accelerates it by 5
// m/s², about 0.083 m/s over a step of 1/60 s.
void CollisionBody::addForce(const glm::vec3& force, ForceMode mode) {
  if (!isDynamic()) return;
  body_->activate(true);
  if (mode == ForceMode::Force) {
    body_->applyCentralForce(bullet::toBt(force));
  } else {
    body_->applyCentralImpulse(bullet::toBt(force));
  }
}

void CollisionBody::addRelativeForce(const glm::vec3& localForce, ForceMode mode) {
  addForce(rotation() * localForce, mode);
}

void CollisionBody::setIgnoreCollision(CollisionBody& other, bool ignore) {
  // Repeating a state must change nothing, or the lists would gain duplicates and the revisions
  // would rise for no reason.
  if (&other == this || ignoresCollisionWith(other) == ignore) return;
  body_->setIgnoreCollisionCheck(other.body_.get(), ignore);
  other.body_->setIgnoreCollisionCheck(body_.get(), ignore);
  ++revision_;
  ++other.revision_;
  if (ignore) {
    ignored_.push_back(&other);
    other.ignored_.push_back(this);
    if (world_ && world_ == other.world_) world_->dropContacts(*this, other);
  } else {
    std::erase(ignored_, &other);
    std::erase(other.ignored_, this);
    // Sleeping bodies that overlap would not react to each other until something else woke them.
    if (isDynamic()) body_->activate(true);
    if (other.isDynamic()) other.body_->activate(true);
  }
}

bool CollisionBody::ignoresCollisionWith(const CollisionBody& other) const {
  return std::find(ignored_.begin(), ignored_.end(), &other) != ignored_.end();
}

void CollisionBody::appendTriangles(std::vector<glm::vec3>& vertices, std::vector<int>& indices) const {
  shape_.appendTriangles(position(), rotation(), vertices, indices);
}

CollisionBody* CollisionBody::fromBullet(const btCollisionObject* object) {
  return static_cast<CollisionBody*>(object->getUserPointer());
}

void CollisionBody::applyMotionType() {
  // Taken before setMassProps, which sets or clears the static flag itself according to the mass.
  // Writing these flags back afterwards keeps a kinematic body, whose Bullet mass is 0, from being
  // marked static too.
  int flags =
      body_->getCollisionFlags() & ~(btCollisionObject::CF_STATIC_OBJECT | btCollisionObject::CF_KINEMATIC_OBJECT);
  btVector3 inertia(0.f, 0.f, 0.f);
  if (isDynamic()) {
    shape_.bullet()->calculateLocalInertia(mass_, inertia);
    body_->setMassProps(mass_, inertia);
    body_->forceActivationState(ACTIVE_TAG);
  } else {
    body_->setMassProps(0.f, inertia);
    body_->setLinearVelocity(btVector3(0.f, 0.f, 0.f));
    body_->setAngularVelocity(btVector3(0.f, 0.f, 0.f));
    flags |= kinematic_ ? btCollisionObject::CF_KINEMATIC_OBJECT : btCollisionObject::CF_STATIC_OBJECT;
    // A kinematic body must stay awake to keep pushing others. The forced variant is needed on the
    // way back, because setActivationState does not leave DISABLE_DEACTIVATION.
    body_->forceActivationState(kinematic_ ? DISABLE_DEACTIVATION : ACTIVE_TAG);
  }
  body_->setCollisionFlags(flags);
  body_->updateInertiaTensor();
  if (useGravity_) {
    body_->setFlags(body_->getFlags() & ~BT_DISABLE_WORLD_GRAVITY);
    // Comes after the mass because Bullet stores gravity as a force, acceleration times mass.
    // Outside a world the default gravity stands in.
    body_->setGravity(bullet::toBt(world_ ? world_->gravity() : PhysicsWorld::kDefaultGravity));
  } else {
    body_->setFlags(body_->getFlags() | BT_DISABLE_WORLD_GRAVITY);
    body_->setGravity(btVector3(0.f, 0.f, 0.f));
  }
}

void CollisionBody::reinsert() {
  if (!world_) return;
  PhysicsWorld* world = world_;
  world->remove(*this);
  world->add(*this);
}

}  // namespace sl
