#include "platform/fps/EdgeArrow.h"

#include <cmath>

#include <glm/common.hpp>
#include <glm/geometric.hpp>
#include <glm/trigonometric.hpp>

#include "platform/engine/Engine.h"
#include "platform/input/InputService.h"
#include "platform/math/Math.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiImage.h"

namespace sl {

void pointAtEdge(UiImage& arrow, const glm::vec3& from, const glm::vec3& forward, const glm::vec3& target,
                 float margin) {
  auto* rect = arrow.getComponent<RectTransform>();
  glm::vec3 ahead = forward, toTarget = target - from;
  ahead.y = toTarget.y = 0.f;
  if (!rect || glm::length(ahead) < 1e-4f || glm::length(toTarget) < 1e-4f) return;
  // Clockwise from straight ahead, as the arrow goes round the screen's edge.
  const float degrees = math::signedAngle(ahead, toTarget, math::kUp);
  const Canvas* canvas = arrow.gameObject().getComponentInParent<Canvas>();
  Engine* engine = arrow.gameObject().engine();
  glm::vec2 screen = canvas ? canvas->referenceResolution : glm::vec2(1280.f, 720.f);
  // The screen's own shape and the text scale decide where its edge lies in UI units.
  if (canvas && engine) screen = canvas->sizeInUnits(glm::vec2(engine->service<InputService>().screenSize()));
  const glm::vec2 reach = glm::max(screen * 0.5f - glm::vec2(margin), glm::vec2(0.f));
  rect->anchoredPosition = glm::vec2(std::sin(glm::radians(degrees)), std::cos(glm::radians(degrees))) * reach;
  arrow.rotationDegrees = degrees;
}

}  // namespace sl
