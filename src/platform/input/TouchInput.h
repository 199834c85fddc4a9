#pragma once
#include <string>

namespace sl {

// The running engine's touch-input layer, as game code reads it: virtual buttons ("Fire",
// "Zoom", "Reload", ...) and axes ("Horizontal", "Mouse Scroll Wheel", ...) fed by the on-screen
// controls, the desktop mapping and the console (see VirtualInput and DesktopMapping).
class TouchInput {
public:
  static bool button(const std::string& name);
  // True in exactly one frame per press.
  static bool buttonDown(const std::string& name);
  static bool buttonUp(const std::string& name);
  static float axis(const std::string& name);
};

}  // namespace sl
