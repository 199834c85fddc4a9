#pragma once
#include "platform/engine/Component.h"
#include "platform/engine/ExecutionOrder.h"
#include "platform/engine/Reflect.h"

namespace sl {

// The player's controls for this frame, read once from the touch-input layer (so on-screen
// controls, the desktop mapping and scripts all count) before anything that acts on them runs.
// "Pressed" fields are true in exactly the frame the button went down.
class PlayerControls : public Component {
public:
  static constexpr int executionOrder = ExecutionOrder::input;

  static void reflect(Reflect<PlayerControls>& r) {
    r.runtimeField("moveX", &PlayerControls::moveX)
        .runtimeField("moveY", &PlayerControls::moveY)
        .runtimeField("fireHeld", &PlayerControls::fireHeld)
        .runtimeField("firePressed", &PlayerControls::firePressed)
        .runtimeField("zoomPressed", &PlayerControls::zoomPressed)
        .runtimeField("reloadPressed", &PlayerControls::reloadPressed)
        .runtimeField("crouchPressed", &PlayerControls::crouchPressed)
        .runtimeField("crouchHeld", &PlayerControls::crouchHeld)
        .runtimeField("jumpPressed", &PlayerControls::jumpPressed)
        .runtimeField("sprintHeld", &PlayerControls::sprintHeld)
        .runtimeField("steadyHeld", &PlayerControls::steadyHeld)
        .runtimeField("leanLeftHeld", &PlayerControls::leanLeftHeld)
        .runtimeField("leanRightHeld", &PlayerControls::leanRightHeld)
        .runtimeField("usePressed", &PlayerControls::usePressed)
        .runtimeField("meleePressed", &PlayerControls::meleePressed)
        .runtimeField("grenadeHeld", &PlayerControls::grenadeHeld)
        .runtimeField("toggleCameraPressed", &PlayerControls::toggleCameraPressed)
        .runtimeField("toggleCameraHeld", &PlayerControls::toggleCameraHeld)
        .runtimeField("switchWeaponPressed", &PlayerControls::switchWeaponPressed)
        .runtimeField("frozen", &PlayerControls::frozen)
        .field("holdToZoom", &PlayerControls::holdToZoom)
        .field("holdToCrouch", &PlayerControls::holdToCrouch)
        .field("holdToLean", &PlayerControls::holdToLean);
  }

  // "Horizontal" and "Vertical": strafe right and forward, each in [-1, 1], no longer than 1
  // together so that diagonals are no faster.
  float moveX = 0.f;
  float moveY = 0.f;
  bool fireHeld = false;
  bool firePressed = false;
  // The aim should change: a press of "Zoom", and with holdToZoom its release too.
  bool zoomPressed = false;
  bool zoomHeld = false;
  bool reloadPressed = false;
  bool crouchPressed = false;
  bool crouchHeld = false;
  bool crouchReleased = false;
  bool jumpPressed = false;
  bool sprintHeld = false;
  // "Steady": holds the breath while aiming through a scope.
  bool steadyHeld = false;
  // Leaning now: while the button is held, or with holdToLean clear from one press to the next
  // (a press of the other side leans that way instead).
  bool leanLeftHeld = false;
  bool leanRightHeld = false;
  bool usePressed = false;
  bool meleePressed = false;
  bool grenadeHeld = false;
  bool toggleCameraPressed = false;
  bool toggleCameraHeld = false;
  bool switchWeaponPressed = false;
  // The player's choices (the settings "HoldToZoom", "HoldToCrouch", "HoldToLean"): whether the
  // aim, a crouch and a lean last while their button is held or from one press to the next.
  bool holdToZoom = false;
  bool holdToCrouch = false;
  bool holdToLean = true;
  // Set by freeze(): every control reads as let go from then on (a dead player).
  bool frozen = false;

  // Zeroes the movement input and every button at once, and keeps them so.
  void freeze();

  void onUpdate() override;

private:
  void clear();
  void updateLean();

  bool leanLeftLatched_ = false;
  bool leanRightLatched_ = false;
};

}  // namespace sl
