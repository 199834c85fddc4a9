#pragma once
#include "platform/engine/Component.h"
#include "platform/engine/Reflect.h"

namespace sl {

// On the main camera beside the player camera: hands the player's stored settings to the view
// when the level is made, before anything reads them in its first frame. The look's sensitivity,
// scope factor and inverted vertical go to the look on the camera's parent, the field of view to
// this camera (and to the look as its unzoomed view, which the weapons ease back to), and "third
// person allowed" to the player camera's toggle: while it is off, the toggle is refused. The
// hold-or-toggle choices go to the player's controls, head bob and camera shake scale the
// view's bob and roll.
class PlayerSettings : public Component {
public:
  static void reflect(Reflect<PlayerSettings>& r);

  void onCreate() override;
};

}  // namespace sl
