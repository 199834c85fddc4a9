#include "platform/fps/PlayerControls.h"

#include <algorithm>
#include <cmath>

#include "platform/input/TouchInput.h"

namespace sl {

void PlayerControls::freeze() {
  frozen = true;
  clear();
}

void PlayerControls::clear() {
  moveX = moveY = 0.f;
  fireHeld = firePressed = zoomPressed = reloadPressed = crouchPressed = crouchHeld = false;
  jumpPressed = sprintHeld = steadyHeld = leanLeftHeld = leanRightHeld = usePressed = meleePressed = false;
  grenadeHeld = toggleCameraPressed = toggleCameraHeld = switchWeaponPressed = false;
}

void PlayerControls::onUpdate() {
  if (frozen) {
    clear();
    return;
  }
  moveX = std::clamp(TouchInput::axis("Horizontal"), -1.f, 1.f);
  moveY = std::clamp(TouchInput::axis("Vertical"), -1.f, 1.f);
  if (float length = std::hypot(moveX, moveY); length > 1.f) {
    moveX /= length;
    moveY /= length;
  }
  fireHeld = TouchInput::button("Fire");
  firePressed = TouchInput::buttonDown("Fire");
  zoomPressed = TouchInput::buttonDown("Zoom");
  reloadPressed = TouchInput::buttonDown("Reload");
  crouchPressed = TouchInput::buttonDown("Crouch");
  crouchHeld = TouchInput::button("Crouch");
  jumpPressed = TouchInput::buttonDown("Jump");
  sprintHeld = TouchInput::button("Sprint");
  steadyHeld = TouchInput::button("Steady");
  leanLeftHeld = TouchInput::button("Lean Left");
  leanRightHeld = TouchInput::button("Lean Right");
  usePressed = TouchInput::buttonDown("Use");
  meleePressed = TouchInput::buttonDown("Melee");
  grenadeHeld = TouchInput::button("Grenade");
  toggleCameraPressed = TouchInput::buttonDown("Toggle Camera");
  toggleCameraHeld = TouchInput::button("Toggle Camera");
  switchWeaponPressed = TouchInput::buttonDown("Switch Weapon");
}

}  // namespace sl
