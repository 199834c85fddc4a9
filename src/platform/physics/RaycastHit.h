#pragma once
#include <glm/vec3.hpp>

namespace sl {

class Collider;
class CollisionBody;
class GameObject;

// One hit of a ray or sphere cast. The pointers stay valid until the end of the frame (objects
// are destroyed there); keep a weak reference to hold on to a hit collider longer.
struct RaycastHit {
  CollisionBody* body = nullptr;
  Collider* collider = nullptr;  // the component that owns body; none for bodies made by hand
  GameObject* object = nullptr;  // the collider's object (its tag, layer and transform)
  glm::vec3 point{0.f};          // world space; for sphere casts the touching point
  glm::vec3 normal{0.f};         // surface normal at point, unit length
  float distance = 0.f;          // from the cast's origin along its direction
};

}  // namespace sl
