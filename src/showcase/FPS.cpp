#include "showcase/FPS.h"

#include <string>

#include "platform/engine/Application.h"
#include "platform/engine/Time.h"
#include "platform/ui/Text.h"

namespace sl {

void FPS::reflect(Reflect<FPS>& r) {
  r.field("UpdateInterval", &FPS::UpdateInterval)
      .nonNegative()
      .runtimeField("text", &FPS::text)
      .runtimeField("frames", &FPS::frames)
      .op("UpdateFPS", &FPS::UpdateFPS);
}

void FPS::onStart() {
  Application::setTargetFrameRate(1000);
  text = getComponent<Text>();
  startRoutine(RepeatUpdates());
}

// A frame is a picture shown: in a window the steps run at a fixed rate whatever the drawing
// does, so count the pictures shown since the last step (one a step headless).
void FPS::onUpdate() {
  const std::uint64_t shown = Time::framesShown();
  // The first step counts its own frame: the pictures before it belong to no interval.
  frames += counting_ ? static_cast<int>(shown - shownBefore_) : 1;
  counting_ = true;
  shownBefore_ = shown;
}

// A delayed call would run on game time, so a pause or the bullet camera's freeze would hold the
// label and then report every frame drawn meanwhile as one interval.
Routine FPS::RepeatUpdates() {
  while (true) {
    co_await WaitUnscaledSeconds{UpdateInterval};
    UpdateFPS();
  }
}

void FPS::UpdateFPS() {
  if (text) {
    if (frames < 30) text->color = {1.f, 0.f, 0.f, 1.f};
    else if (frames <= 50) text->color = {1.f, 1.f, 0.f, 1.f};
    else text->color = {0.f, 1.f, 0.f, 1.f};
    text->text = "FPS: " + std::to_string(frames);
  }
  frames = 0;
}

}  // namespace sl
