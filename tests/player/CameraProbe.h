#pragma once
#include "player/CameraControl.h"

namespace sl {

// Tests' seam into the player camera's run-time state: a landing dip re-armed, a zoom set by
// hand, a view forced into third person, and what a frame made of the follow and the toggle.
class CameraProbe {
public:
  explicit CameraProbe(CameraControl& camera) : camera_(camera) {}

  Ref<AimAndBob>& aimAndBob() { return camera_.aimAndBob; }
  bool& thirdPersonActive() { return camera_.thirdPersonActive; }
  bool& landState() { return camera_.landState; }
  bool& viewUnderwater() { return camera_.viewUnderwater; }
  float& zoomDistance() { return camera_.zoomDistance; }
  float lerpSpeedAmt() const { return camera_.lerpSpeedAmt; }
  float movingTime() const { return camera_.movingTime; }
  float gunDown() const { return camera_.gunDown; }
  float landValue() const { return camera_.landValue; }
  float returnSpeedAmt() const { return camera_.returnSpeedAmt; }
  float currentDistance() const { return camera_.currentDistance; }
  bool tpSwitching() const { return camera_.tpSwitching; }
  bool tpState() const { return camera_.tpState; }
  bool rotating() const { return camera_.rotating; }

private:
  CameraControl& camera_;
};

}  // namespace sl
