#pragma once
#include <span>
#include <vector>

#include "platform/input/Key.h"

namespace sl {

// One virtual button of the touch-input layer and the desktop key or mouse button that holds it.
struct DesktopBinding {
  const char* button;
  Key key = SDL_SCANCODE_UNKNOWN;
  int mouseButton = -1;  // 0 left, 1 right, 2 middle; -1 for a key
};

// How a keyboard and mouse stand in for the on-screen controls (the README's "Desktop input"
// lists the same table). Virtual axes of the same name as a device axis ("Horizontal",
// "Vertical", "Mouse X", "Mouse Y", "Mouse Scroll Wheel") mirror it.
class DesktopMapping {
public:
  static std::span<const DesktopBinding> bindings();
  // The virtual buttons a key holds (Left Shift holds "Sprint" and "Steady": running and a held
  // breath never meet, one is for moving and the other for aiming), and the one a mouse button
  // holds, or none.
  static std::vector<const char*> buttonsForKey(Key key);
  static const char* buttonForMouse(int mouseButton);
};

}  // namespace sl
