/*
 * Keeps a component's transform and fields in step with the CollisionBody it owns. The body is
 * made lazily and joins the world in onEnable; after that syncToBody pushes changes in and
 * syncFromBody brings simulated poses out. Both directions share synced_ and syncedVersion_, the
 * last pose on which object and body agreed, so neither mistakes the other's write for a new
 * change.
 */
#include "platform/physics/Collider.h"

#include "platform/engine/Engine.h"
#include "platform/physics/CharacterMover.h"
#include "platform/physics/PhysicsService.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"

namespace sl {

void Collider::appendTriangles(std::vector<glm::vec3>& vertices, std::vector<int>& indices) const {
  Pose pose = worldPose();
  if (std::optional<CollisionShape> shape = makeShape(shapeDims(pose.scale))) {
    shape->appendTriangles(pose.position, pose.rotation, vertices, indices);
  }
}

glm::vec3 Collider::worldCenter() const { return worldPose().position; }

Collider::Pose Collider::worldPose() const {
  const Transform& t = transform();
  Pose pose;
  pose.rotation = t.rotation();
  pose.scale = t.lossyScale();
  // center is scaled before it is rotated because it lies in the object's own axes: center (0, 1,
  // 0) at scale 2, unrotated, puts the shape 2 units above the object.
  pose.position = t.position() + pose.rotation * (center * pose.scale);
  return pose;
}

CollisionBody* Collider::body() {
  if (body_) return body_.get();
  Pose pose = worldPose();
  ShapeDims dims = shapeDims(pose.scale);
  std::optional<CollisionShape> shape = makeShape(dims);
  // Nothing is cached on failure, so a later call tries again with the fields as they are then.
  if (!shape) return nullptr;
  body_ = std::make_unique<CollisionBody>(std::move(*shape), gameObject().layer());
  body_->setCollider(this);
  body_->setPose(pose.position, pose.rotation);
  dims_ = dims;
  synced_ = pose;
  syncedVersion_ = transform().worldVersion();
  fieldsChanged_ = false;
  return body_.get();
}

void Collider::onEnable() {
  CollisionBody* made = body();
  if (!made) return;
  // The object may have changed while disabled, when the body already existed. Syncing and setting
  // the motion type before add means the body enters the world in its final state instead of being
  // reinserted.
  syncToBody();
  applyMotion();
  PhysicsService& service = gameObject().engine()->service<PhysicsService>();
  service.world().add(*made);
  service.add(*this);
}

void Collider::onDisable() {
  // A collider without a shape was never registered, so there is no body to remove.
  if (serviceIndex_ < 0) return;
  PhysicsService& service = gameObject().engine()->service<PhysicsService>();
  service.world().remove(*body_);
  service.remove(*this);
}

void Collider::onDestroy() { body_.reset(); }

void Collider::syncToBody() {
  if (body_->layer() != gameObject().layer()) body_->setLayer(gameObject().layer());
  // The layer is checked above because this shortcut only notices transform and field changes.
  if (!fieldsChanged_ && transform().worldVersion() == syncedVersion_) return;
  Pose pose = worldPose();
  ShapeDims dims = shapeDims(pose.scale);
  // Replacing a shape takes the body out of the world and back, so plain movement or a changed
  // center only reaches the pose update below.
  if (dims != dims_) {
    if (std::optional<CollisionShape> shape = makeShape(dims)) body_->setShape(std::move(*shape));
    dims_ = dims;
  }
  if (pose != synced_) {
    body_->setPose(pose.position, pose.rotation);
    synced_ = pose;
  }
  syncedVersion_ = transform().worldVersion();
  fieldsChanged_ = false;
}

void Collider::syncFromBody() {
  if (!body_->isDynamic()) return;
  glm::quat rotation = body_->rotation();
  // Inverts worldPose with the last synced scale: a body at y 5 with center (0, 1, 0) and scale 2,
  // unrotated, puts the object at y 3.
  glm::vec3 position = body_->position() - rotation * (center * synced_.scale);
  transform().setPositionAndRotation(position, rotation);
  // The body keeps its own exact pose rather than the one read back from the transform.
  markSynced();
}

void Collider::markSynced() {
  synced_ = worldPose();
  syncedVersion_ = transform().worldVersion();
}

void Collider::applyMotion() {
  if (!body_) return;
  const Rigidbody* rigidbody = getComponent<Rigidbody>();
  const CharacterMover* mover = getComponent<CharacterMover>();
  // An enabled mover makes the body kinematic even beside a dynamic Rigidbody, so the simulation
  // does not move it as well. With neither component the body ends up static.
  bool moved = mover && mover->isActiveAndEnabled();
  if (rigidbody && rigidbody->isActiveAndEnabled()) {
    body_->setMass(rigidbody->mass);
    body_->setKinematic(rigidbody->isKinematic || moved);
    body_->setUseGravity(rigidbody->useGravity);
  } else {
    body_->setMass(0.f);
    body_->setKinematic(moved);
  }
}

}  // namespace sl
