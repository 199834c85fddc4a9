#pragma once
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <optional>

namespace sl {

class Engine;
struct CameraView;

// The world ray under a screen point (pixels from the bottom-left corner, y up), from the near to
// the far plane of a camera's view; none when the point lies outside the camera's viewport.
struct ScreenRay {
  glm::vec3 origin{0.f};
  glm::vec3 direction{0.f, 0.f, 1.f};
  float length = 0.f;
};
std::optional<ScreenRay> screenPointToRay(const CameraView& view, glm::vec2 point, glm::ivec2 screenSize);

// Lets the input tell which object a press lands on: the nearest collider under the pointer, seen
// through the main camera. Input sits below cameras and physics, so the game puts them together here.
void installObjectPicker(Engine& engine);

}  // namespace sl
