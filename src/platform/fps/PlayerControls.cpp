/*
 * Samples the touch-input layer once per frame into plain fields for other components to read.
 * Each update overwrites the fields, except that a frozen player has them cleared instead; leaning
 * alone carries state from frame to frame, in two latches.
 */
#include "platform/fps/PlayerControls.h"

#include <algorithm>
#include <cmath>

#include "platform/input/TouchInput.h"

namespace sl {

// Clears at once instead of waiting for the next update, so code that runs later in this frame
// already sees the controls let go.
void PlayerControls::freeze() {
  frozen = true;
  clear();
}

void PlayerControls::clear() {
  moveX = moveY = 0.f;
  fireHeld = firePressed = zoomPressed = zoomHeld = reloadPressed = crouchPressed = crouchHeld = crouchReleased = false;
  leanLeftLatched_ = leanRightLatched_ = false;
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
  // Only lengths above 1 are scaled: (1, 1) becomes about (0.71, 0.71), while a half-pushed (0.5,
  // 0.5) keeps its slower pace.
  if (float length = std::hypot(moveX, moveY); length > 1.f) {
    moveX /= length;
    moveY /= length;
  }
  fireHeld = TouchInput::button("Fire");
  firePressed = TouchInput::buttonDown("Fire");
  zoomHeld = TouchInput::button("Zoom");
  // Aiming is a toggle, so with holdToZoom the release has to count as a second press to end it.
  zoomPressed = TouchInput::buttonDown("Zoom") || (holdToZoom && TouchInput::buttonUp("Zoom"));
  reloadPressed = TouchInput::buttonDown("Reload");
  crouchPressed = TouchInput::buttonDown("Crouch");
  crouchHeld = TouchInput::button("Crouch");
  crouchReleased = TouchInput::buttonUp("Crouch");
  jumpPressed = TouchInput::buttonDown("Jump");
  sprintHeld = TouchInput::button("Sprint");
  steadyHeld = TouchInput::button("Steady");
  updateLean();
  usePressed = TouchInput::buttonDown("Use");
  meleePressed = TouchInput::buttonDown("Melee");
  grenadeHeld = TouchInput::button("Grenade");
  toggleCameraPressed = TouchInput::buttonDown("Toggle Camera");
  toggleCameraHeld = TouchInput::button("Toggle Camera");
  switchWeaponPressed = TouchInput::buttonDown("Switch Weapon");
}

void PlayerControls::updateLean() {
  if (holdToLean) {
    // Dropped here so that a lean latched earlier does not come back when holdToLean is switched
    // off.
    leanLeftLatched_ = leanRightLatched_ = false;
    leanLeftHeld = TouchInput::button("Lean Left");
    leanRightHeld = TouchInput::button("Lean Right");
    return;
  }
  if (TouchInput::buttonDown("Lean Left")) {
    leanLeftLatched_ = !leanLeftLatched_;
    leanRightLatched_ = false;
  }
  // Runs after the left side, so when both go down in one frame the lean ends up to the right.
  if (TouchInput::buttonDown("Lean Right")) {
    leanRightLatched_ = !leanRightLatched_;
    leanLeftLatched_ = false;
  }
  leanLeftHeld = leanLeftLatched_;
  leanRightHeld = leanRightLatched_;
}

}  // namespace sl
