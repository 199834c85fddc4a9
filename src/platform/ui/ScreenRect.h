#pragma once
#include <glm/vec2.hpp>

namespace sl {

// An axis-aligned rectangle on the screen in pixels from the bottom-left corner, y up.
struct ScreenRect {
  glm::vec2 min{0.f};
  glm::vec2 max{0.f};

  glm::vec2 size() const { return max - min; }
  glm::vec2 centre() const { return (min + max) * 0.5f; }
  // Edges included on the low side only, so two touching rectangles never both hold a point.
  bool contains(glm::vec2 p) const { return p.x >= min.x && p.y >= min.y && p.x < max.x && p.y < max.y; }
  bool operator==(const ScreenRect&) const = default;
};

}  // namespace sl
