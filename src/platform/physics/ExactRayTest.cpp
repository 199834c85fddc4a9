/*
 * Solves for the distance at which a ray enters a box, sphere or capsule. exactRayTest moves the
 * ray into the shape's own frame, picks a solver by Bullet's shape type and turns the normal it
 * gets back to world space. The solvers take the first surface met from outside and count one
 * beyond the given length as a miss.
 */
#include "platform/physics/ExactRayTest.h"

#include <algorithm>
#include <cmath>

#include <btBulletCollisionCommon.h>

namespace sl::bullet {

namespace {

ExactRayHit hitAt(float distance, const btVector3& normal) { return {true, true, distance, normal}; }
const ExactRayHit kMiss{true, false, 0.f, btVector3(0.f, 0.f, 0.f)};

// Shapes are tested in their own frame.
ExactRayHit box(const btBoxShape& shape, const btVector3& o, const btVector3& d, float length) {
  btVector3 half = shape.getHalfExtentsWithMargin();
  // The ray is inside the box between the last slab it enters and the first it leaves. With half
  // extents of 1, origin (-3, 0, 0) and direction +x, the x slab gives 2 and 4, so the hit is at 2
  // with normal -x.
  float enter = -SIMD_INFINITY, exit = SIMD_INFINITY;
  int enterAxis = 0;
  for (int axis = 0; axis < 3; ++axis) {
    // Parallel to this slab, where the division below would give infinity or NaN. The ray is
    // either outside the slab for its whole length or not limited by it.
    if (std::abs(d[axis]) < 1e-12f) {
      if (std::abs(o[axis]) > half[axis]) return kMiss;
      continue;
    }
    float near = (-half[axis] - o[axis]) / d[axis];
    float far = (half[axis] - o[axis]) / d[axis];
    if (near > far) std::swap(near, far);
    if (near > enter) {
      enter = near;
      enterAxis = axis;
    }
    exit = std::min(exit, far);
  }
  // A negative entry means the origin is inside the box or the box lies behind it.
  if (enter > exit || enter < 0.f || enter > length) return kMiss;
  btVector3 normal(0.f, 0.f, 0.f);
  normal[enterAxis] = d[enterAxis] > 0.f ? -1.f : 1.f;
  return hitAt(enter, normal);
}

// Distance along the ray to a sphere's surface from outside, or a negative value.
float sphereEntry(const btVector3& o, const btVector3& d, const btVector3& centre, float radius) {
  btVector3 m = o - centre;
  float b = m.dot(d);
  float c = m.length2() - radius * radius;
  if (c < 0.f) return -1.f;  // starts inside
  float disc = b * b - c;
  // Outside the sphere, a positive b means the ray is moving away. For m = (-5, 0, 0), direction
  // +x and radius 1, b is -5, c is 24 and disc is 1, so the entry is at 4.
  if (b > 0.f || disc < 0.f) return -1.f;
  return -b - std::sqrt(disc);
}

ExactRayHit sphere(const btSphereShape& shape, const btVector3& o, const btVector3& d, float length) {
  float radius = shape.getRadius();
  float t = sphereEntry(o, d, btVector3(0.f, 0.f, 0.f), radius);
  if (t < 0.f || t > length) return kMiss;
  return hitAt(t, (o + d * t) / radius);
}

ExactRayHit capsule(const btCapsuleShape& shape, const btVector3& o, const btVector3& d, float length) {
  int up = shape.getUpAxis();
  float radius = shape.getRadius();
  float half = shape.getHalfHeight();
  // Starting inside: within radius of the axis segment.
  btVector3 nearestOnAxis(0.f, 0.f, 0.f);
  nearestOnAxis[up] = std::clamp(o[up], -half, half);
  if ((o - nearestOnAxis).length2() < radius * radius) return kMiss;

  float best = SIMD_INFINITY;
  btVector3 normal;
  // The side: an infinite cylinder about the up axis, kept where it lies between the caps.
  btVector3 oFlat = o, dFlat = d;
  oFlat[up] = 0.f;
  dFlat[up] = 0.f;
  float a = dFlat.length2();
  // A ray along the up axis never crosses the side and can only meet the caps.
  if (a > 1e-12f) {
    float b = oFlat.dot(dFlat);
    float c = oFlat.length2() - radius * radius;
    float disc = b * b - a * c;
    if (disc >= 0.f) {
      float t = (-b - std::sqrt(disc)) / a;
      float along = o[up] + d[up] * t;
      if (t >= 0.f && std::abs(along) <= half) {
        best = t;
        normal = (oFlat + dFlat * t) / radius;
      }
    }
  }
  // Each cap is tested as a whole sphere. Its inner half lies within the cylinder, so a ray
  // reaching that half has met the side earlier and the smaller distance wins.
  for (float side : {-1.f, 1.f}) {
    btVector3 centre(0.f, 0.f, 0.f);
    centre[up] = side * half;
    float t = sphereEntry(o, d, centre, radius);
    if (t >= 0.f && t < best) {
      best = t;
      normal = (o + d * t - centre) / radius;
    }
  }
  // best is still infinite if nothing was met, so this covers that miss too, provided length is
  // finite.
  if (best > length) return kMiss;
  return hitAt(best, normal);
}

}  // namespace

ExactRayHit exactRayTest(const btCollisionObject& object, const btVector3& origin, const btVector3& direction,
                         float length) {
  const btCollisionShape* shape = object.getCollisionShape();
  int type = shape->getShapeType();
  if (type != BOX_SHAPE_PROXYTYPE && type != SPHERE_SHAPE_PROXYTYPE && type != CAPSULE_SHAPE_PROXYTYPE) {
    return {};
  }
  const btTransform& pose = object.getWorldTransform();
  const btMatrix3x3& basis = pose.getBasis();
  // The transpose undoes the rotation without changing lengths, so distances found in the shape's
  // frame hold in the world.
  btVector3 o = basis.transpose() * (origin - pose.getOrigin());
  btVector3 d = basis.transpose() * direction;
  ExactRayHit hit;
  switch (type) {
    case BOX_SHAPE_PROXYTYPE: hit = box(*static_cast<const btBoxShape*>(shape), o, d, length); break;
    case SPHERE_SHAPE_PROXYTYPE: hit = sphere(*static_cast<const btSphereShape*>(shape), o, d, length); break;
    default: hit = capsule(*static_cast<const btCapsuleShape*>(shape), o, d, length); break;
  }
  hit.normal = basis * hit.normal;
  return hit;
}

}  // namespace sl::bullet
