#pragma once
#include "platform/engine/Component.h"
#include "platform/engine/Reflect.h"

namespace sl {

// Raises the alpha of the UiImage on its object from where it stands to 1 over `seconds` of
// unscaled time, after `delaySeconds`, so a fade still finishes while the game is frozen.
class ScreenFade : public Component {
public:
  static void reflect(Reflect<ScreenFade>& r) {
    r.field("seconds", &ScreenFade::seconds)
        .nonNegative()
        .field("delaySeconds", &ScreenFade::delaySeconds)
        .nonNegative();
  }

  float seconds = 1.2f;
  float delaySeconds = 0.f;

  void onStart() override;
  void onUpdate() override;

private:
  float startAlpha_ = 0.f;
  float elapsed_ = 0.f;
};

}  // namespace sl
