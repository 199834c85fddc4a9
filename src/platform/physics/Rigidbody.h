#pragma once
#include <glm/vec3.hpp>

#include "platform/engine/Component.h"
#include "platform/engine/Reflect.h"
#include "platform/physics/CollisionBody.h"

namespace sl {

// Makes the collider on its object a rigid body that the physics service simulates in fixed
// steps (spent casings, dead bodies). Mesh colliders stay static. While disabled, the body
// stands still as a static one. Code that writes the fields calls onFieldsChanged.
class Rigidbody : public Component {
public:
  float mass = 1.f;  // kilograms
  bool useGravity = true;
  bool isKinematic = false;  // moved only through its transform; pushes dynamic bodies aside

  static void reflect(Reflect<Rigidbody>& r) {
    r.field("mass", &Rigidbody::mass)
        .field("useGravity", &Rigidbody::useGravity)
        .field("isKinematic", &Rigidbody::isKinematic);
  }

  // No effect without an enabled collider on the object, or while kinematic.
  void addForce(const glm::vec3& force, ForceMode mode = ForceMode::Force);
  // The force in the object's own axes.
  void addRelativeForce(const glm::vec3& localForce, ForceMode mode = ForceMode::Force);
  glm::vec3 velocity() const;
  void setVelocity(const glm::vec3& velocity);
  glm::vec3 angularVelocityDegrees() const;

  void onEnable() override;
  void onDisable() override;
  void onFieldsChanged() override;

private:
  void applyToColliders() const;
  CollisionBody* body() const;
  CollisionBody* currentBody();
};

}  // namespace sl
