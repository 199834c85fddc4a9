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
  // What the item is drawn for (its renderer) and the version of its world placement, so a
  // shadow drawn last frame can be kept while neither changes; none for items made anew each
  // frame, which count as moved.
  const void* source = nullptr;
  std::uint64_t placement = 0;
};

}  // namespace sl
