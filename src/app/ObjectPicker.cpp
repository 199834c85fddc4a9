/*
 * Finds the object under a screen point by turning the point into a world ray and casting it
 * through the physics scene. The installed picker looks up the main camera on each call, so it
 * follows camera changes, and gives null when there is no camera, no ray or no hit.
 */
#include "app/ObjectPicker.h"

#include <glm/glm.hpp>

#include "platform/engine/Engine.h"
#include "platform/input/InputService.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Physics.h"
#include "platform/render/Camera.h"
#include "platform/render/CameraView.h"

namespace sl {

std::optional<ScreenRay> screenPointToRay(const CameraView& view, glm::vec2 point, glm::ivec2 screenSize) {
  const glm::vec2 size(screenSize);
  const glm::vec2 origin = glm::vec2(view.viewport.x, view.viewport.y) * size;
  const glm::vec2 extent = glm::vec2(view.viewport.z, view.viewport.w) * size;
  if (extent.x <= 0.f || extent.y <= 0.f) return std::nullopt;
  // Maps the viewport to -1..1 on both axes: in a full viewport 1280 wide, x = 960 gives 960 /
  // 1280 * 2 - 1 = 0.5.
  const glm::vec2 ndc = (point - origin) / extent * 2.f - 1.f;
  if (ndc.x < -1.f || ndc.x > 1.f || ndc.y < -1.f || ndc.y > 1.f) return std::nullopt;

  // The aspect ratio is the viewport's, not the screen's, so split views unproject correctly.
  const glm::mat4 unproject = glm::inverse(view.projection(extent.x / extent.y) * view.view());
  auto toWorld = [&](float depth) {
    const glm::vec4 p = unproject * glm::vec4(ndc, depth, 1.f);
    // Dividing by w undoes the perspective projection.
    return glm::vec3(p) / p.w;
  };
  const glm::vec3 nearPoint = toWorld(-1.f), farPoint = toWorld(1.f);
  const float length = glm::length(farPoint - nearPoint);
  // Written as a negation so that a NaN length, from a matrix with no inverse, is rejected too.
  if (!(length > 0.f)) return std::nullopt;
  return ScreenRay{nearPoint, (farPoint - nearPoint) / length, length};
}

void installObjectPicker(Engine& engine) {
  engine.service<InputService>().setPicker([](glm::vec2 point, glm::ivec2 screenSize) -> GameObject* {
    const Camera* camera = Camera::main();
    if (!camera) return nullptr;
    const std::optional<ScreenRay> ray = screenPointToRay(camera->view(), point, screenSize);
    if (!ray) return nullptr;
    const std::optional<RaycastHit> hit = Physics::raycast(ray->origin, ray->direction, ray->length);
    return hit && hit->collider ? &hit->collider->gameObject() : nullptr;
  });
}

}  // namespace sl
