/*
 * Fades a material's alpha in step with the object's age and destroys the object when its lifetime
 * is up.
 */
#include "platform/fps/Tracer.h"

#include <algorithm>

#include "platform/engine/Engine.h"
#include "platform/engine/Time.h"

namespace sl {

void Tracer::reflect(Reflect<Tracer>& r) { r.field("seconds", &Tracer::seconds).runtimeField("age", &Tracer::age); }

void Tracer::onUpdate() {
  if (!renderer_) renderer_ = getComponent<MeshRenderer>();
  // Below 0 means not read yet. Reading it once keeps the fade from compounding on alpha already
  // lowered.
  if (renderer_ && startAlpha_ < 0.f) startAlpha_ = renderer_->material().color.a;
  age += Time::unscaledDeltaTime();
  const float lifetime = std::clamp(seconds, 0.f, kMaxSeconds);
  // A lifetime of 0 leaves here, before the division by it below.
  if (age >= lifetime) {
    destroy(&gameObject());
    return;
  }
  if (renderer_) renderer_->material().color.a = startAlpha_ * (1.f - age / lifetime);
}

}  // namespace sl
