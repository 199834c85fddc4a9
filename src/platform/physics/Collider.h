#pragma once
#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

#include "platform/engine/Component.h"
#include "platform/engine/Reflect.h"
#include "platform/physics/CollisionBody.h"

namespace sl {

// A collision shape's kind and world-size dimensions, compared to tell whether changed fields
// or a changed scale need a new shape. Box: half extents; sphere: (radius, 0, 0); capsule:
// (radius, total height, 0); mesh: the scale applied to its vertices.
struct ShapeDims {
  ShapeKind kind = ShapeKind::Box;
  glm::vec3 size{0.f};
  bool operator==(const ShapeDims&) const = default;
};

// Base of the collider components. The shape sits on the object's physics layer, at `center` in
// the object's own axes, and follows the object's layer, its transform when it moved and the
// collider's fields after onFieldsChanged (code that writes them calls it) once a frame, before
// the frame's components run. It is in the physics world while the component is enabled on an
// active object; a Rigidbody on the same object makes it dynamic.
class Collider : public Component {
public:
  glm::vec3 center{0.f};
  // Part of the scene's walkable geometry for the navigation mesh bake.
  bool navigationStatic = false;

  template <class T>
  static void reflectCollider(Reflect<T>& r) {
    r.field("center", &Collider::center).field("navigationStatic", &Collider::navigationStatic);
  }

  // The collider's surface as world-space triangles (appended), for the navigation bake. Reads
  // only the fields and the transform, so it also serves a staged scene's objects, which have
  // not been created yet (on the loading thread during an asynchronous load).
  virtual void appendTriangles(std::vector<glm::vec3>& vertices, std::vector<int>& indices) const;

  // The shape's centre in the world.
  glm::vec3 worldCenter() const;
  // The collider's body, made on first use from the current fields and transform; none when
  // the fields describe no shape (a mesh without triangles). It lives until the component is
  // destroyed, keeping what it ignores; it is in the physics world only while enabled.
  CollisionBody* body();
  const CollisionBody* existingBody() const { return body_.get(); }

  void onEnable() override;
  void onDisable() override;
  void onDestroy() override;
  void onFieldsChanged() override { fieldsChanged_ = true; }

  // The physics service's side, once a frame: follow the layer, and the transform and fields
  // where they changed; after the simulation steps, move the object to a dynamic body's pose.
  void syncToBody();
  void syncFromBody();
  // Records the body's pose as the object's, after something that moved both (a character move).
  void markSynced();
  // Applies the mass and kinematic settings of the Rigidbody or CharacterMover on the object;
  // they call it as they are enabled, disabled or changed.
  void applyMotion();

protected:
  // The kind and world-size dimensions at a world scale.
  virtual ShapeDims shapeDims(const glm::vec3& scale) const = 0;
  // The shape for the sizes from shapeDims; none when the fields describe no shape.
  virtual std::optional<CollisionShape> makeShape(const ShapeDims& dims) const = 0;

private:
  struct Pose {
    glm::vec3 position{0.f};
    glm::quat rotation{1.f, 0.f, 0.f, 0.f};
    glm::vec3 scale{1.f};
    bool operator==(const Pose&) const = default;
  };
  Pose worldPose() const;

  std::unique_ptr<CollisionBody> body_;
  ShapeDims dims_;
  Pose synced_;
  std::uint64_t syncedVersion_ = 0;  // the transform's world version that synced_ comes from
  bool fieldsChanged_ = false;
  int serviceIndex_ = -1;
  friend class PhysicsService;
};

}  // namespace sl
