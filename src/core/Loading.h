#pragma once
#include <string>

#include "core/ScreenMusic.h"
#include "platform/engine/Component.h"
#include "platform/ui/Slider.h"

namespace sl {

// The loading screen: loads the next scene in the background behind a progress slider, holds
// its activation until it is fully prepared, and plays the loading music. In splash mode it
// loads without music.
class Loading : public Component {
public:
  static void reflect(Reflect<Loading>& r);

  bool isSplash = false;
  Ref<Slider> slider;
  std::string nextSceneName = "GamePlay";
  // Seconds before the load starts.
  float loadTime = 0.f;
  // Found when the screen is created; none in splash mode.
  Ref<ScreenMusic> soundManager;

  void onCreate() override;
  void onStart() override;

  Routine AsynchronousLoad(std::string sceneToLoad);

  // Where the slider stands for a loader's progress: held loads stop at 0.9, which is full.
  static float SliderValue(float progress);
};

}  // namespace sl
