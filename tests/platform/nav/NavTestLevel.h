#pragma once
#include <glm/vec3.hpp>

#include <random>

#include "platform/nav/NavMeshBuilder.h"

namespace sl::test {

// Appends a closed axis-aligned box (12 triangles, faces outward) to a bake input.
inline void appendBox(NavBakeInput& input, glm::vec3 lo, glm::vec3 hi) {
  const int base = static_cast<int>(input.vertices.size());
  for (int i = 0; i < 8; ++i) {
    input.vertices.push_back({(i & 1) ? hi.x : lo.x, (i & 2) ? hi.y : lo.y, (i & 4) ? hi.z : lo.z});
  }
  // Corners by bit: x = 1, y = 2, z = 4. Each face as two triangles, wound so the top faces up.
  static constexpr int faces[6][4] = {
      {2, 6, 7, 3},  // top (+y)
      {0, 1, 5, 4},  // bottom (-y)
      {0, 2, 3, 1},  // -z
      {4, 5, 7, 6},  // +z
      {0, 4, 6, 2},  // -x
      {1, 3, 7, 5},  // +x
  };
  for (const auto& f : faces) {
    for (int k : {f[0], f[1], f[2], f[0], f[2], f[3]}) input.indices.push_back(base + k);
  }
}

// A floor of the given half size whose top is at y = 0.
inline void appendFloor(NavBakeInput& input, float halfSize) {
  appendBox(input, {-halfSize, -0.5f, -halfSize}, {halfSize, 0.0f, halfSize});
}

// A square level of the given half size scattered with boxes: low crates an agent can stand
// on, and tall blocks it must walk round. The same seed gives the same level.
inline void appendBoxLevel(NavBakeInput& input, float halfSize, int boxes, unsigned seed) {
  appendFloor(input, halfSize);
  std::mt19937 random(seed);
  auto uniform = [&](float lo, float hi) {
    return lo +
           (hi - lo) * static_cast<float>(random() - random.min()) / static_cast<float>(random.max() - random.min());
  };
  for (int i = 0; i < boxes; ++i) {
    const glm::vec3 size{uniform(1.0f, 6.0f), uniform(0.5f, 4.0f), uniform(1.0f, 6.0f)};
    const glm::vec3 at{uniform(-halfSize, halfSize - size.x), 0.0f, uniform(-halfSize, halfSize - size.z)};
    appendBox(input, at, at + size);
  }
}

}  // namespace sl::test
