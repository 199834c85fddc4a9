#pragma once
#include <string>

#include "platform/engine/Component.h"
#include "platform/ui/Text.h"

namespace sl {

// Words a label on its own object for the input the player is using: "Tap" on a touch screen,
// "Click" with a mouse. It follows a switch between the two at once.
class InputWording : public Component {
public:
  static void reflect(Reflect<InputWording>& r);

  std::string touchText;
  std::string desktopText;

  void onStart() override { onUpdate(); }
  void onUpdate() override;
};

}  // namespace sl
