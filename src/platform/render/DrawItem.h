#pragma once
#include <cstdint>
#include <glm/mat4x4.hpp>

namespace sl {

class Material;
class Mesh;

// One mesh to draw this frame. The pointers must outlive the render call.
struct DrawItem {
  Mesh* mesh = nullptr;
  Material* material = nullptr;
  glm::mat4 world{1.f};
  // 0..31, tested against a camera's culling mask.
  int layer = 0;
  bool castShadows = true;
};

}  // namespace sl
