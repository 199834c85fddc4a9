/*
 * Works out how many pixels a UI unit covers and keeps the UI service's set of canvases in step
 * with which are enabled. scaleFactor multiplies the screen's own scale by the service's text
 * scale, or by 1 when there is no engine or service. Enabling and disabling add and remove the
 * canvas, while visible checks the whole ancestor chain.
 */
#include "platform/ui/Canvas.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/Engine.h"
#include "platform/ui/UiService.h"

namespace sl {

void Canvas::reflect(Reflect<Canvas>& r) {
  r.field("referenceResolution", &Canvas::referenceResolution)
      .field("fitReference", &Canvas::fitReference)
      .field("matchWidthOrHeight", &Canvas::matchWidthOrHeight)
      .field("sortOrder", &Canvas::sortOrder);
}

float Canvas::scaleFactor(glm::vec2 screenSize) const {
  Engine* engine = gameObject().engine();
  const UiService* ui = engine ? engine->findService<UiService>() : nullptr;
  return screenScale(screenSize) * (ui ? ui->textScale() : 1.f);
}

float Canvas::screenScale(glm::vec2 screenSize) const {
  // Guards the divisions and logarithms below; an empty reference or screen gives a scale of 1.
  if (referenceResolution.x <= 0.f || referenceResolution.y <= 0.f) return 1.f;
  if (screenSize.x <= 0.f || screenSize.y <= 0.f) return 1.f;
  if (fitReference) return std::min(screenSize.x / referenceResolution.x, screenSize.y / referenceResolution.y);
  const float byWidth = std::log2(screenSize.x / referenceResolution.x);
  const float byHeight = std::log2(screenSize.y / referenceResolution.y);
  // Past either end the blend would scale against both, so it stops at width or height.
  const float match = std::clamp(matchWidthOrHeight, 0.f, 1.f);
  // With a 1280x720 reference, a 2560x720 screen and a match of 0.5, the logarithms are 1 and 0,
  // the blend is 0.5 and the scale about 1.41.
  return std::exp2(byWidth + (byHeight - byWidth) * match);
}

bool Canvas::visible(const GameObject& object) {
  for (const Transform* t = &object.transform(); t; t = t->parent())
    if (const Canvas* canvas = t->gameObject().getComponent<Canvas>(); canvas && !canvas->enabled()) return false;
  return true;
}

void Canvas::onCreate() {
  // Counting starts at 1, so a serial of 0 means onCreate has not run.
  static std::uint64_t made = 0;
  serial_ = ++made;
}

void Canvas::onEnable() {
  // Pointer and touch handling run for as long as any UI exists in the engine.
  if (Engine* engine = gameObject().engine()) engine->service<UiService>().add(this);
}

void Canvas::onDisable() {
  if (Engine* engine = gameObject().engine())
    if (UiService* ui = engine->findService<UiService>()) ui->remove(this);
}

}  // namespace sl
