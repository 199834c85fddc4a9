#pragma once
#include "audio/SoundManager.h"
#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"

namespace sl {

class Button;

// The settings window's frame-counter switch: the tick shows exactly when the stored "ShowFPS"
// is 1, and a click turns it over.
class FrameCounterSwitch : public Component {
public:
  static void reflect(Reflect<FrameCounterSwitch>& r);

  Ref<Button> btnFrameCounter;
  Ref<GameObject> tickFrameCounter;

  void onCreate() override;
  void FrameCounterClick();

private:
  Ref<SoundManager> soundManager_;
};

}  // namespace sl
