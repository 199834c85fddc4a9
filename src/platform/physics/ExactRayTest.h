#pragma once
#include <LinearMath/btVector3.h>

class btCollisionObject;

namespace sl::bullet {

struct ExactRayHit {
  bool tested = false;  // false: not a primitive shape, leave it to Bullet
  bool hit = false;
  float distance = 0.f;
  btVector3 normal{0.f, 0.f, 0.f};
};

// Closed-form ray tests against boxes, spheres and capsules. Bullet tests these shapes with
// iterative convex casts that miss or overshoot by centimetres near silhouettes (its default)
// or take twice as long (its GJK variant). A ray starting inside the shape does not hit it.
// direction is unit length; hits lie within [0, length].
ExactRayHit exactRayTest(const btCollisionObject& object, const btVector3& origin, const btVector3& direction,
                         float length);

}  // namespace sl::bullet
