#include "showcase/FPS.h"

#include <string>

#include "platform/engine/Application.h"
#include "platform/ui/Text.h"

namespace sl {

void FPS::reflect(Reflect<FPS>& r) {
  r.field("UpdateInterval", &FPS::UpdateInterval).nonNegative()
      .runtimeField("text", &FPS::text)
      .runtimeField("frames", &FPS::frames)
      .op("UpdateFPS", &FPS::UpdateFPS);
}

void FPS::onStart() {
  Application::setTargetFrameRate(1000);
  text = getComponent<Text>();
  startRoutine(RepeatUpdates());
}

void FPS::onUpdate() { frames += 1; }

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
