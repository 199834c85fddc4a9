/*
 * Turns anchors, pivot and size into pixel rectangles. screenRect climbs the transforms to the
 * nearest canvas, then calls rectIn from the topmost ancestor down, each result serving as the
 * parent rectangle of the next. Objects without a RectTransform pass their parent's rectangle on
 * unchanged.
 */
#include "platform/ui/RectTransform.h"

#include <vector>

#include <glm/common.hpp>

#include "platform/ui/Canvas.h"

namespace sl {

void RectTransform::reflect(Reflect<RectTransform>& r) {
  r.field("anchorMin", &RectTransform::anchorMin)
      .field("anchorMax", &RectTransform::anchorMax)
      .field("pivot", &RectTransform::pivot)
      .field("anchoredPosition", &RectTransform::anchoredPosition)
      .field("sizeDelta", &RectTransform::sizeDelta)
      .field("shrinkToFit", &RectTransform::shrinkToFit)
      .field("fitMargin", &RectTransform::fitMargin);
}

ScreenRect RectTransform::rectIn(const ScreenRect& parent, float scale) const {
  const glm::vec2 anchorLow = parent.min + parent.size() * anchorMin;
  const glm::vec2 anchorHigh = parent.min + parent.size() * anchorMax;
  glm::vec2 size = anchorHigh - anchorLow + sizeDelta * scale;
  const glm::vec2 pivotPoint = anchorLow + (anchorHigh - anchorLow) * pivot + anchoredPosition * scale;
  if (!shrinkToFit) {
    // With a parent from 0 to 200, centred anchors and pivot, an offset of 10, a sizeDelta of 100
    // and scale 2, the pivot lies at 120 and the widget spans 20 to 220.
    const glm::vec2 min = pivotPoint - size * pivot;
    return {min, min + size};
  }
  const glm::vec2 roomLow = parent.min + glm::vec2(fitMargin * scale);
  // Margins wider than the parent collapse the room to zero size instead of turning it inside out,
  // which keeps the clamp's bounds in order.
  const glm::vec2 roomHigh = glm::max(parent.max - glm::vec2(fitMargin * scale), roomLow);
  size = glm::min(size, roomHigh - roomLow);
  const glm::vec2 min = glm::clamp(pivotPoint - size * pivot, roomLow, roomHigh - size);
  return {min, min + size};
}

ScreenRect RectTransform::screenRect(const GameObject& object, glm::vec2 screenSize) {
  std::vector<const GameObject*> chain;
  const Canvas* canvas = nullptr;
  for (const Transform* t = &object.transform(); t; t = t->parent()) {
    // Tested before the push, so the canvas's own RectTransform never counts: its rectangle is the
    // whole screen.
    canvas = t->gameObject().getComponent<Canvas>();
    if (canvas) break;
    chain.push_back(&t->gameObject());
  }
  const float scale = canvas ? canvas->scaleFactor(screenSize) : 1.f;
  ScreenRect rect{glm::vec2(0.f), screenSize};
  for (auto it = chain.rbegin(); it != chain.rend(); ++it)
    if (const RectTransform* r = (*it)->getComponent<RectTransform>()) rect = r->rectIn(rect, scale);
  return rect;
}

}  // namespace sl
