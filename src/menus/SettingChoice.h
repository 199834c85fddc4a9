#pragma once
#include <string>

#include "audio/SoundManager.h"
#include "platform/engine/Component.h"
#include "platform/engine/Reflect.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"

namespace sl {

// One of the player's choices among named options ("Difficulty", "ColorPalette") on a button:
// the label shows the stored option when the button is made, and each click stores and shows
// the next one, round to the first after the last.
class SettingChoice : public Component {
public:
  static void reflect(Reflect<SettingChoice>& r);

  Ref<Button> btnChoice;
  // Shows the option's name in capitals.
  Ref<Text> txtChoice;
  // The setting's persistent key.
  std::string key;

  void onCreate() override;
  void ChoiceClick();

private:
  void show(int index);
  Ref<SoundManager> soundManager_;
};

}  // namespace sl
