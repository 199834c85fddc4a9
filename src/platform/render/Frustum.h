#pragma once
#include <array>
#include <glm/mat4x4.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

namespace sl {

// The six planes of a view-projection's clip volume, for culling bounding spheres.
class Frustum {
public:
  explicit Frustum(const glm::mat4& viewProjection);
  bool intersectsSphere(glm::vec3 centre, float radius) const;
  // Whether the sphere, moved any distance along `direction`, ever meets the volume: what a
  // caster needs for its shadow to reach it.
  bool intersectsSweptSphere(glm::vec3 centre, float radius, glm::vec3 direction) const;

private:
  std::array<glm::vec4, 6> planes_;
};

}  // namespace sl
