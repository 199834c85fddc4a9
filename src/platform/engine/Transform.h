#pragma once
#include <cstdint>
#include <string_view>
#include <vector>

#include "platform/math/Math.h"

namespace sl {

class GameObject;

// Position, rotation and scale of a game object relative to its parent; world values are
// derived on request and kept until this object or an ancestor moves. Every game object owns
// exactly one.
class Transform {
public:
  explicit Transform(GameObject& owner) : owner_(owner) {}
  Transform(const Transform&) = delete;
  Transform& operator=(const Transform&) = delete;

  GameObject& gameObject() const { return owner_; }

  const glm::vec3& localPosition() const { return localPosition_; }
  const glm::quat& localRotation() const { return localRotation_; }
  const glm::vec3& localScale() const { return localScale_; }
  void setLocalPosition(const glm::vec3& p);
  void setLocalRotation(const glm::quat& r);
  void setLocalScale(const glm::vec3& s);
  glm::vec3 localEulerAngles() const { return math::toEuler(localRotation_); }
  void setLocalEulerAngles(const glm::vec3& degrees) { setLocalRotation(math::fromEuler(degrees)); }

  glm::vec3 position() const { return refreshed().position_; }
  glm::quat rotation() const { return refreshed().rotation_; }
  glm::vec3 lossyScale() const { return refreshed().lossyScale_; }
  void setPosition(const glm::vec3& worldPosition);
  void setRotation(const glm::quat& worldRotation);
  void setPositionAndRotation(const glm::vec3& p, const glm::quat& r);
  glm::vec3 eulerAngles() const { return math::toEuler(rotation()); }
  void setEulerAngles(const glm::vec3& degrees) { setRotation(math::fromEuler(degrees)); }

  glm::vec3 forward() const { return rotation() * math::kForward; }
  glm::vec3 right() const { return rotation() * math::kRight; }
  glm::vec3 up() const { return rotation() * math::kUp; }

  glm::mat4 localToWorld() const { return refreshed().localToWorld_; }
  glm::mat4 worldToLocal() const;
  glm::vec3 transformPoint(const glm::vec3& local) const;
  glm::vec3 inverseTransformPoint(const glm::vec3& world) const;
  glm::vec3 transformDirection(const glm::vec3& local) const { return rotation() * local; }
  glm::vec3 inverseTransformDirection(const glm::vec3& world) const;

  void translate(const glm::vec3& worldOffset) { setPosition(position() + worldOffset); }
  // Rotates by Euler angles about the object's own axes.
  void rotate(const glm::vec3& degrees) { setLocalRotation(localRotation_ * math::fromEuler(degrees)); }
  void lookAt(const glm::vec3& worldTarget, const glm::vec3& worldUp = math::kUp);

  Transform* parent() const { return parent_; }
  Transform& root();
  // Re-parents; keepWorldPose keeps the world position, rotation and (approximately) scale.
  void setParent(Transform* newParent, bool keepWorldPose = true);
  const std::vector<Transform*>& children() const { return children_; }
  size_t childCount() const { return children_.size(); }
  Transform* child(size_t index) const { return children_.at(index); }
  size_t siblingIndex() const;
  // Child by name, or a slash path of child names ("Arm/Hand"); includes inactive objects.
  Transform* find(std::string_view path) const;
  // Depth-first search of every descendant by name; includes inactive objects.
  Transform* findDescendant(std::string_view name) const;
  bool isChildOf(const Transform& ancestor) const;

  // Changes whenever the world pose may have changed: this object or an ancestor moved, or it
  // was re-parented. Equal values mean an unchanged world pose, so a component can skip work
  // for objects that stood still since it last looked.
  std::uint64_t worldVersion() const;

private:
  friend class GameObject;
  friend class Engine;
  // Invariant: a child's cached world pose is valid only while its parent's is, so dirtying
  // stops at an already dirty object.
  void worldChanged();
  void detachFromParent();
  const Transform& refreshed() const {
    if (worldDirty_) recompute();
    return *this;
  }
  void recompute() const;

  GameObject& owner_;
  // Beside the local pose, so that a move finds the flag in the cache line it writes.
  mutable bool worldDirty_ = true;
  mutable bool inverseDirty_ = true;
  glm::vec3 localPosition_{0.f};
  glm::quat localRotation_{1.f, 0.f, 0.f, 0.f};
  glm::vec3 localScale_{1.f};
  Transform* parent_ = nullptr;
  std::vector<Transform*> children_;

  mutable std::uint64_t worldVersion_ = 0;
  mutable glm::mat4 localToWorld_{1.f};
  mutable glm::mat4 worldToLocal_{1.f};
  mutable glm::vec3 position_{0.f};
  mutable glm::quat rotation_{1.f, 0.f, 0.f, 0.f};
  mutable glm::vec3 lossyScale_{1.f};
};

}  // namespace sl
