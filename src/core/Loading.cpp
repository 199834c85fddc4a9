#include "core/Loading.h"

#include <algorithm>

#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"
#include "platform/engine/Time.h"

namespace sl {

void Loading::reflect(Reflect<Loading>& r) {
  r.field("isSplash", &Loading::isSplash)
      .field("slider", &Loading::slider)
      .field("nextSceneName", &Loading::nextSceneName)
      .field("loadTime", &Loading::loadTime)
      .nonNegative()
      .runtimeField("soundManager", &Loading::soundManager);
}

void Loading::onCreate() {
  // The result and pause windows come here with the game frozen. The freeze belonged to the
  // scene that was left; kept, it would hold the wait below (and anything else on game time
  // in this screen) for ever.
  Time::setTimeScale(1.f);
  if (isSplash) return;
  soundManager = findObjectOfType<ScreenMusic>();
  if (soundManager) soundManager->StartMusic(soundManager->defaultSounds.bgLoading);
}

void Loading::onStart() { startRoutine(AsynchronousLoad(nextSceneName)); }

float Loading::SliderValue(float progress) { return std::clamp(progress / 0.9f, 0.f, 1.f); }

Routine Loading::AsynchronousLoad(std::string sceneToLoad) {
  // No wait at all for 0, so the load starts in the screen's first frame.
  if (loadTime > 0.f) co_await WaitSeconds{loadTime};
  std::shared_ptr<AsyncSceneLoad> load = Engine::current().scenes().loadAsync(sceneToLoad);
  load->setAllowActivation(false);
  // Simulated time waits for the loading thread; a window still shows the slider rising.
  load->setHeldView([slider = slider](float progress) {
    if (slider) slider->setValue(SliderValue(progress));
  });
  while (!load->isDone()) {
    if (load->failed()) {
      Log::warning("Loading: scene \"" + sceneToLoad + "\" could not be loaded");
      co_return;
    }
    const float progress = load->progress();
    if (slider) slider->setValue(SliderValue(progress));
    if (progress == 0.9f && !load->allowActivation()) {
      // The scene switches at the end of the frame that allows it, before that frame is drawn;
      // one more frame first puts the full slider on screen.
      co_await NextFrame{};
      load->setAllowActivation(true);
    }
    co_await NextFrame{};
  }
}

}  // namespace sl
