#include "platform/fps/ScreenFade.h"

#include "platform/engine/Time.h"
#include "platform/ui/UiImage.h"

namespace sl {

void ScreenFade::onStart() {
  if (UiImage* image = getComponent<UiImage>()) startAlpha_ = image->color.a;
}

void ScreenFade::onUpdate() {
  UiImage* image = getComponent<UiImage>();
  if (!image) return;
  elapsed_ += Time::unscaledDeltaTime();
  const float fading = elapsed_ - delaySeconds;
  if (fading < 0.f) return;
  // Within a millisecond of the end counts as the end: summed frame times drift slightly short.
  float t = seconds > 0.f && fading < seconds - 1e-3f ? fading / seconds : 1.f;
  image->color.a = startAlpha_ + (1.f - startAlpha_) * t;
  if (t >= 1.f) setEnabled(false);
}

}  // namespace sl
