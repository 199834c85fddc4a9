#pragma once
#include <string>

#include <glm/vec2.hpp>

#include "platform/input/Key.h"

namespace sl {

class GameObject;

// The running engine's keyboard and mouse, as game code reads them (see InputService).
class Input {
public:
  static bool key(Key key);
  static bool keyDown(Key key);
  static bool keyUp(Key key);
  // 0 left, 1 right, 2 middle; the first finger also counts as the left button.
  static bool mouseButton(int button);
  static bool mouseButtonDown(int button);
  static bool mouseButtonUp(int button);
  // The button's latest press went down over a UI control.
  static bool mouseButtonOnUi(int button);
  // A key, a mouse button, a finger or a virtual button went down this frame.
  static bool anyPressDown();
  // "Horizontal", "Vertical", "Mouse X", "Mouse Y", "Mouse Scroll Wheel".
  static float axisRaw(const std::string& name);
  // Pixels from the bottom-left corner of the screen.
  static glm::vec2 mousePosition();
  // The object whose collider the pointer went down on this frame, or none.
  static GameObject* pointerPressedOn();
  // The player is using touch rather than keys and mouse (see InputService::touchInUse).
  static bool touchInUse();
};

}  // namespace sl
