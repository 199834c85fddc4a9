#pragma once
#include <string>

#include "platform/engine/Component.h"
#include "platform/engine/Reflect.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"

namespace sl {

// One of the player's float settings on a slider of the settings window: the slider takes the
// setting's range and stored value when the window opens, and each move stores the value and
// shows it beside the slider. The music and effects volumes are heard at once, and the text
// size is seen at once.
class SettingSlider : public Component {
public:
  static void reflect(Reflect<SettingSlider>& r);

  Ref<Slider> sldSetting;
  Ref<Text> txtValue;
  // The setting's persistent key ("LookSensitivity").
  std::string key;
  // How the value reads: "factor" (1.5x), "percent" (80%) or "degrees" (60).
  std::string shownAs = "factor";

  void onCreate() override;
  void ValueChanged(float value);

private:
  void showValue(float value);
};

}  // namespace sl
