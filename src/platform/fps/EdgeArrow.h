#pragma once
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

namespace sl {

class UiImage;

// Puts `arrow` (an "Arrow" picture pointing up, on a rectangle anchored at its canvas's centre)
// on the edge of the canvas's reference screen, `margin` UI units in, turned toward `target` as
// seen looking along `forward` from `from` on the ground plane: straight ahead is the top edge,
// to the right the right edge. Leaves it as it was when either direction is straight up or down.
void pointAtEdge(UiImage& arrow, const glm::vec3& from, const glm::vec3& forward, const glm::vec3& target,
                 float margin);

}  // namespace sl
