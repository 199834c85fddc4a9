#pragma once
#include <cstdint>
#include <memory>
#include <vector>

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

#include "platform/physics/CollisionShape.h"

class btRigidBody;
class btCollisionObject;

namespace sl {

class Collider;
class PhysicsWorld;

enum class ForceMode {
  Force,    // newtons, applied over the next physics step
  Impulse,  // newton-seconds, applied at once
};

// A shape placed in a physics world on one physics layer. Static by default; a positive mass
// makes it a dynamic rigid body, the kinematic flag a body moved only by setPose that still
// pushes dynamic bodies aside.
class CollisionBody {
public:
  explicit CollisionBody(CollisionShape shape, int layer = 0);
  ~CollisionBody();
  CollisionBody(const CollisionBody&) = delete;
  CollisionBody& operator=(const CollisionBody&) = delete;

  const CollisionShape& shape() const { return shape_; }
  void setShape(CollisionShape shape);

  int layer() const { return layer_; }
  void setLayer(int layer);  // [Limit: 0-31]

  glm::vec3 position() const;
  glm::quat rotation() const;
  // Teleports a static or dynamic body; a kinematic body moves there over the next step.
  void setPose(const glm::vec3& position, const glm::quat& rotation);

  float mass() const { return mass_; }  // kilograms; 0 = static
  void setMass(float kilograms);
  bool kinematic() const { return kinematic_; }
  void setKinematic(bool kinematic);
  bool usesGravity() const { return useGravity_; }
  void setUseGravity(bool useGravity);
  // Dynamic = moved by the simulation: mass above 0, not kinematic, not a mesh.
  bool isDynamic() const;

  glm::vec3 velocity() const;
  void setVelocity(const glm::vec3& velocity);
  glm::vec3 angularVelocityDegrees() const;
  void addForce(const glm::vec3& force, ForceMode mode = ForceMode::Force);
  // The force in the body's own axes.
  void addRelativeForce(const glm::vec3& localForce, ForceMode mode = ForceMode::Force);

  // Contacts and character sweeps between the two bodies are skipped while set; ray and sphere
  // casts still see both. Cleans up any contact the two already have.
  void setIgnoreCollision(CollisionBody& other, bool ignore);
  bool ignoresCollisionWith(const CollisionBody& other) const;

  // The body's surface as world-space triangles (appended), for navigation baking.
  void appendTriangles(std::vector<glm::vec3>& vertices, std::vector<int>& indices) const;

  PhysicsWorld* world() const { return world_; }
  Collider* collider() const { return collider_; }
  void setCollider(Collider* collider) { collider_ = collider; }

  // Which body this is, never reused by a later one, and a count of the changes to it that
  // queries see besides its pose (shape, layer, motion type, ignored bodies): with the pose,
  // enough to tell whether a body is as it was.
  std::uint64_t serial() const { return serial_; }
  std::uint64_t revision() const { return revision_; }

  btRigidBody& bullet() { return *body_; }
  const btRigidBody& bullet() const { return *body_; }
  static CollisionBody* fromBullet(const btCollisionObject* object);

private:
  friend class PhysicsWorld;
  void applyMotionType();
  // Re-registers with the world after a change Bullet only reads on insertion.
  void reinsert();

  CollisionShape shape_;
  std::unique_ptr<btRigidBody> body_;
  int layer_ = 0;
  float mass_ = 0.f;
  bool kinematic_ = false;
  bool useGravity_ = true;
  PhysicsWorld* world_ = nullptr;
  int worldIndex_ = -1;
  Collider* collider_ = nullptr;
  std::vector<CollisionBody*> ignored_;
  std::uint64_t serial_;
  std::uint64_t revision_ = 0;
};

}  // namespace sl
