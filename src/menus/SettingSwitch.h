#pragma once
#include <string>

#include "audio/SoundManager.h"
#include "platform/engine/Component.h"
#include "platform/engine/Reflect.h"
#include "platform/ui/Button.h"

namespace sl {

// One of the player's on/off settings on a switch of the settings window: the tick shows the
// stored state when the window opens and a click turns it over and stores it. Fullscreen and
// vertical sync change the window at once.
class SettingSwitch : public Component {
public:
  static void reflect(Reflect<SettingSwitch>& r);

  Ref<Button> btnSetting;
  Ref<GameObject> tickSetting;
  // The setting's persistent key ("InvertLook").
  std::string key;

  void onCreate() override;
  void SwitchClick();

private:
  Ref<SoundManager> soundManager_;
};

}  // namespace sl
