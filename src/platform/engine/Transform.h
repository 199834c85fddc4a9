#pragma once
#include <string_view>
#include <vector>

#include "platform/math/Math.h"

namespace sl {

class GameObject;

// Position, rotation and scale of a game object relative to its parent; world values are
// derived on request. Every game object owns exactly one.
class Transform {
public:
  explicit Transform(GameObject& owner) : owner_(owner) {}
  Transform(const Transform&) = delete;
  Transform& operator=(const Transform&) = delete;

  GameObject& gameObject() const { return owner_; }

  const glm::vec3& localPosition() const { return localPosition_; }
  const glm::quat& localRotation() const { return localRotation_; }
  const glm::vec3& localScale() const { return localScale_; }
  void setLocalPosition(const glm::vec3& p) { localPosition_ = p; }
  void setLocalRotation(const glm::quat& r) { localRotation_ = glm::normalize(r); }
  void setLocalScale(const glm::vec3& s) { localScale_ = s; }
  glm::vec3 localEulerAngles() const { return math::toEuler(localRotation_); }
  void setLocalEulerAngles(const glm::vec3& degrees) { localRotation_ = math::fromEuler(degrees); }

  glm::vec3 position() const;
  glm::quat rotation() const;
  glm::vec3 lossyScale() const;
  void setPosition(const glm::vec3& worldPosition);
  void setRotation(const glm::quat& worldRotation);
  void setPositionAndRotation(const glm::vec3& p, const glm::quat& r);
  glm::vec3 eulerAngles() const { return math::toEuler(rotation()); }
  void setEulerAngles(const glm::vec3& degrees) { setRotation(math::fromEuler(degrees)); }

  glm::vec3 forward() const { return rotation() * math::kForward; }
  glm::vec3 right() const { return rotation() * math::kRight; }
  glm::vec3 up() const { return rotation() * math::kUp; }

  glm::mat4 localToWorld() const;
  glm::mat4 worldToLocal() const { return glm::inverse(localToWorld()); }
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

private:
  friend class GameObject;
  friend class Engine;
  GameObject& owner_;
  glm::vec3 localPosition_{0.f};
  glm::quat localRotation_{1.f, 0.f, 0.f, 0.f};
  glm::vec3 localScale_{1.f};
  Transform* parent_ = nullptr;
  std::vector<Transform*> children_;
};

}  // namespace sl
