/*
 * Keeps a tree of local poses and derives world poses from them on demand. Setters store a local
 * value and mark the object and its descendants dirty; the first world read afterwards goes
 * through recompute, which brings the ancestors up to date first. World setters convert into the
 * parent's space and end in the local setters, so all pose changes share one path. The inverse
 * matrix has its own flag and is computed only when asked for.
 */
#include "platform/engine/Transform.h"

#include <algorithm>
#include <cstring>

#include <glm/gtc/matrix_transform.hpp>

#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"

namespace sl {
namespace {

// Animation and followers write their pose every frame, mostly unchanged; such a write leaves
// the cached world poses below it good. Bits, not ==: a negative zero is still a change.
template <class T>
bool sameBits(const T& a, const T& b) {
  return std::memcmp(&a, &b, sizeof(T)) == 0;
}

}  // namespace

void Transform::setLocalPosition(const glm::vec3& p) {
  if (sameBits(p, localPosition_)) return;
  localPosition_ = p;
  worldChanged();
}

void Transform::setLocalRotation(const glm::quat& r) {
  // Normalized before the comparison, because the stored value is normalized too; a scaled copy of
  // the same rotation can then count as unchanged.
  const glm::quat normalized = glm::normalize(r);
  if (sameBits(normalized, localRotation_)) return;
  localRotation_ = normalized;
  worldChanged();
}

void Transform::setLocalScale(const glm::vec3& s) {
  if (sameBits(s, localScale_)) return;
  localScale_ = s;
  worldChanged();
}

void Transform::worldChanged() {
  if (worldDirty_) return;
  worldDirty_ = true;
  for (Transform* child : children_) child->worldChanged();
}

void Transform::recompute() const {
  glm::mat4 local = glm::translate(glm::mat4(1.f), localPosition_) * glm::mat4_cast(localRotation_) *
                    glm::scale(glm::mat4(1.f), localScale_);
  if (parent_) {
    // Refreshing the parent first means a clean child always has clean ancestors, which is what
    // lets worldChanged stop at a dirty object.
    const Transform& parent = parent_->refreshed();
    localToWorld_ = parent.localToWorld_ * local;
    position_ = glm::vec3(parent.localToWorld_ * glm::vec4(localPosition_, 1.f));
    rotation_ = glm::normalize(parent.rotation_ * localRotation_);
    // Scale is multiplied per axis, apart from the matrix, so it is only approximate where a
    // rotated child sits under an unevenly scaled parent.
    lossyScale_ = parent.lossyScale_ * localScale_;
  } else {
    localToWorld_ = local;
    position_ = localPosition_;
    rotation_ = localRotation_;
    lossyScale_ = localScale_;
  }
  worldDirty_ = false;
  inverseDirty_ = true;
  // The version moves on recomputation, not on the write: several moves between two reads count as
  // one. Reading it through worldVersion refreshes first, so no move is missed.
  ++worldVersion_;
}

std::uint64_t Transform::worldVersion() const { return refreshed().worldVersion_; }

glm::mat4 Transform::worldToLocal() const {
  refreshed();
  if (inverseDirty_) {
    worldToLocal_ = glm::inverse(localToWorld_);
    inverseDirty_ = false;
  }
  return worldToLocal_;
}

glm::vec3 Transform::transformPoint(const glm::vec3& local) const {
  return glm::vec3(refreshed().localToWorld_ * glm::vec4(local, 1.f));
}

glm::vec3 Transform::inverseTransformPoint(const glm::vec3& world) const {
  return glm::vec3(worldToLocal() * glm::vec4(world, 1.f));
}

glm::vec3 Transform::inverseTransformDirection(const glm::vec3& world) const {
  // Undoes rotation only, so the vector keeps its length whatever the scale.
  return glm::inverse(rotation()) * world;
}

void Transform::setPosition(const glm::vec3& worldPosition) {
  setLocalPosition(parent_ ? parent_->inverseTransformPoint(worldPosition) : worldPosition);
}

void Transform::setRotation(const glm::quat& worldRotation) {
  setLocalRotation(parent_ ? glm::inverse(parent_->rotation()) * worldRotation : worldRotation);
}

void Transform::setPositionAndRotation(const glm::vec3& p, const glm::quat& r) {
  setPosition(p);
  setRotation(r);
}

void Transform::lookAt(const glm::vec3& worldTarget, const glm::vec3& worldUp) {
  glm::vec3 direction = worldTarget - position();
  // A target at the object's own position gives no direction, so the rotation stays as it is.
  if (glm::length(direction) > 1e-6f) setRotation(math::lookRotation(direction, worldUp));
}

void Transform::detachFromParent() {
  if (parent_) std::erase(parent_->children_, this);
  parent_ = nullptr;
  worldChanged();
  if (Engine* engine = owner_.engine()) ++engine->structureVersion_;
}

Transform& Transform::root() {
  Transform* t = this;
  while (t->parent_) t = t->parent_;
  return *t;
}

void Transform::setParent(Transform* newParent, bool keepWorldPose) {
  if (newParent == parent_) return;
  if (newParent && (newParent == this || newParent->isChildOf(*this))) return;  // no cycles
  // The world pose and active state must be read while the old parent is still attached. Detaching
  // leaves the object dirty, so the next read uses the new parent.
  glm::vec3 worldPosition = position();
  glm::quat worldRotation = rotation();
  glm::vec3 worldScale = lossyScale();
  bool wasActive = owner_.activeInHierarchy();
  detachFromParent();
  parent_ = newParent;
  if (parent_) parent_->children_.push_back(this);
  if (keepWorldPose) {
    setPosition(worldPosition);
    setRotation(worldRotation);
    glm::vec3 parentScale = parent_ ? parent_->lossyScale() : glm::vec3(1.f);
    // World scale 2 under a parent scale of 4 gives 0.5, and under -4 gives -0.5. The lower bound
    // avoids a division by zero.
    setLocalScale(worldScale / glm::max(glm::abs(parentScale), glm::vec3(1e-6f)) * glm::sign(parentScale));
  }
  owner_.hierarchyChanged(wasActive);
}

size_t Transform::siblingIndex() const {
  if (!parent_) return 0;
  auto it = std::find(parent_->children_.begin(), parent_->children_.end(), this);
  return static_cast<size_t>(it - parent_->children_.begin());
}

Transform* Transform::find(std::string_view path) const {
  const Transform* current = this;
  // An empty path returns this object. Among children of the same name the first is taken, with no
  // return to the others if the rest of the path fails below it.
  while (!path.empty()) {
    size_t slash = path.find('/');
    std::string_view name = path.substr(0, slash);
    const Transform* next = nullptr;
    for (Transform* c : current->children_)
      if (c->owner_.name() == name) {
        next = c;
        break;
      }
    if (!next) return nullptr;
    current = next;
    path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
  }
  return const_cast<Transform*>(current);
}

// A match deep under the first child is found before a direct child that comes later.
Transform* Transform::findDescendant(std::string_view name) const {
  for (Transform* c : children_) {
    if (c->owner_.name() == name) return c;
    if (Transform* found = c->findDescendant(name)) return found;
  }
  return nullptr;
}

bool Transform::isChildOf(const Transform& ancestor) const {
  for (const Transform* t = parent_; t; t = t->parent_)
    if (t == &ancestor) return true;
  return false;
}

}  // namespace sl
