/*
 * Takes six inward-facing planes from a clip matrix and tests spheres against them, ruling one out
 * only when it lies wholly behind a single plane.
 */
#include "platform/render/Frustum.h"
#include "platform/math/Slot.h"

#include <glm/geometric.hpp>

namespace sl {

Frustum::Frustum(const glm::mat4& m) {
  const auto row = [&m](int i) { return glm::vec4(m[0][i], m[1][i], m[2][i], m[3][i]); };
  const glm::vec4 w = row(3);
  for (int axis = 0; axis < 3; ++axis) {
    planes_[slot(axis * 2)] = w + row(axis);
    planes_[slot(axis * 2 + 1)] = w - row(axis);
  }
  // Unit normals make the plane equation a true distance, comparable with a radius.
  for (glm::vec4& p : planes_) p /= glm::length(glm::vec3(p));
}

bool Frustum::intersectsSphere(glm::vec3 centre, float radius) const {
  for (const glm::vec4& p : planes_)
    if (glm::dot(glm::vec3(p), centre) + p.w < -radius) return false;
  return true;
}

// A sphere behind a plane still passes if `direction` leads it back towards the inner side.
bool Frustum::intersectsSweptSphere(glm::vec3 centre, float radius, glm::vec3 direction) const {
  for (const glm::vec4& p : planes_)
    if (glm::dot(glm::vec3(p), centre) + p.w < -radius && glm::dot(glm::vec3(p), direction) <= 0.f) return false;
  return true;
}

}  // namespace sl
