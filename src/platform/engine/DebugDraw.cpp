/*
 * Appends coloured segments and texts to two lists that stay readable after a step, until the next
 * step's beforeUpdate.
 */
#include "platform/engine/DebugDraw.h"

#include <cmath>

namespace sl {

void DebugDraw::line(const glm::vec3& from, const glm::vec3& to, const glm::vec4& color) {
  lines_.push_back({from, to, color});
}

// An odd last point is dropped; `i + 1 < size` also holds for an empty list, where `size - 1`
// would wrap.
void DebugDraw::lines(const std::vector<glm::vec3>& points, const glm::vec4& color) {
  for (size_t i = 0; i + 1 < points.size(); i += 2) lines_.push_back({points[i], points[i + 1], color});
}

// The negated test also rejects a NaN radius. Four segments run +x, +z, -x, -z, back to +x.
void DebugDraw::circle(const glm::vec3& center, float radius, const glm::vec4& color, int segments) {
  if (segments < 3 || !(radius > 0.f)) return;
  constexpr float kTurn = 6.28318530718f;
  glm::vec3 previous = center + glm::vec3(radius, 0.f, 0.f);
  for (int i = 1; i <= segments; ++i) {
    const float a = kTurn * static_cast<float>(i) / static_cast<float>(segments);
    const glm::vec3 next = center + glm::vec3(radius * std::cos(a), 0.f, radius * std::sin(a));
    lines_.push_back({previous, next, color});
    previous = next;
  }
}

void DebugDraw::label(const glm::vec3& at, std::string text, const glm::vec4& color) {
  labels_.push_back({at, std::move(text), color});
}

// Runs before starts and updates, so whatever they submit lasts the frame, but anything added in a
// beforeStep is lost.
void DebugDraw::beforeUpdate(Engine&) {
  lines_.clear();
  labels_.clear();
}

}  // namespace sl
