/*
 * Places the camera behind the player while third person is active, starting from the camPos
 * worked out earlier in the frame. The look's yaw and pitch become a smoothed rotation, which
 * gives a direction; the eased zoom and the pull-in from the line-of-sight test give the distance
 * along it. Either the camera alone or its parent then receives the result, depending on whether
 * the view is orbiting. The zoom chosen here takes effect through smoothedDistance on the next
 * frame.
 */
#include <algorithm>

#include "platform/engine/Time.h"
#include "platform/input/TouchInput.h"
#include "platform/math/Math.h"
#include "player/CameraControl.h"

namespace sl {

void CameraControl::updateThirdPerson(float now) {
  Transform& parent = *myTransform->parent();
  const Transform& p = *playerObjTransform;
  const float smoothDelta = Time::smoothDeltaTime();

  if (!tpState) {
    look->lastMovedTime = now;
    look->yaw = parent.eulerAngles().y;
    camRotation = parent.rotation();
    currentDistance = 0.f;
    // With the defaults and no sprint, the camera starts at 0.65 - 0.2 = 0.45 and eases out to 10
    // * 0.65 = 6.5.
    zoomDistance = orbit.maxZoom * 0.65f;
    // Starting just past the switch distance, so the camera backs out from the head.
    smoothedDistance = orbit.tpModeSwitchZoomDist - (bodyMovement->sprinting() ? 0.35f : 0.2f);
    if (gunSway) gunSway->setEnabled(false);
    tpState = true;
  }

  if (weaponObj) weaponObj->transform().setRotation(myTransform->rotation());
  look->thirdPerson = true;

  horizontal = look->yaw;
  vertical = ClampAngle(look->pitch + look->recoilY, orbit.verticalMin, orbit.verticalMax);
  horizontal = ClampAngle(horizontal, -360.f, 360.f);

  smoothedDistance = math::lerp(smoothedDistance, zoomDistance, smoothDelta * 9.f);
  targetPos2 = camPos + p.up() * offsetAmt.y * 1.25f;
  camRotation = math::slerp(camRotation, math::fromEuler(-vertical, horizontal, 0.f),
                            smoothDelta * 0.35f * 60.f / Time::timeScale());
  // Dividing by the distance keeps the shoulder offset constant as the zoom changes: 0.45 to the
  // side at a distance of 4.5 is 0.1 here, and becomes 0.45 again when multiplied out. At zero
  // distance the last direction is kept.
  if (smoothedDistance != 0.f) direction = camRotation * glm::vec3(-offsetAmt.x / smoothedDistance, 0.f, -1.f);

  if (tpSwitching) {
    offsetAmt.x = math::lerp(offsetAmt.x, 0.f, smoothDelta * 6.f);
    offsetAmt.y = math::lerp(offsetAmt.y, orbit.fpZoomHeadHeight, smoothDelta * 6.f);
    zoomDistance = orbit.tpModeSwitchZoomDist;
    currentDistance = math::smoothDamp(currentDistance, 0.f, distanceVelocity, 0.075f, Time::deltaTime());
    // The easing only approaches the switch distance, so the return ends within 0.2 of it, at 0.85
    // with the defaults.
    if (smoothedDistance < orbit.tpModeSwitchZoomDist + 0.2f) {
      smoothedDistance = targetDistance = currentDistance = zoomDistance = 0.f;
      targetPos2 = camPos + p.up() * offsetAmt.y * (bodyMovement->capsuleHeight() * 0.5f);
      thirdPersonActive = false;
      tpSwitching = false;
    }
  } else {
    targetDistance = AdjustLineOfSight(targetPos2, direction);
    // The pull-in is smoothed but may lag by no more than 0.5: when the target jumps to -2.5, the
    // camera is at -2 or closer in the same frame. Backing out again is eased.
    currentDistance = std::min(targetDistance + 0.5f, math::smoothDamp(currentDistance, targetDistance,
                                                                       distanceVelocity, 0.15f, Time::deltaTime()));
    offsetAmt.x = math::lerp(offsetAmt.x, orbit.offset.x, smoothDelta * 6.f);
    offsetAmt.y = math::lerp(offsetAmt.y, orbit.offset.y, smoothDelta * 6.f);
    updateThirdPersonZoom(now);
  }

  Transform* placed = nullptr;
  if (orbitsThisFrame(now)) {
    // angleState is swapped once on each change between the two branches, so the rotation passes
    // between camera and parent without a jump.
    if (angleState) {
      parent.setRotation(myTransform->rotation());
      angleState = false;
    }
    const bool movingWhileHeld = rotating && (controls && (controls->moveX != 0.f || controls->moveY != 0.f));
    idleRotating = !movingWhileHeld;
    if (movingWhileHeld) rotated = true;
    look->idleOrbit = true;
    myTransform->setRotation(camRotation);
    placed = myTransform;
  } else {
    if (!angleState) {
      if (rotated) {
        // After an orbit held while moving, the yaw comes from the parent, which this method
        // leaves alone while the camera orbits.
        look->yaw = parent.eulerAngles().y;
        rotated = false;
      }
      myTransform->setPositionAndRotation(parent.position(), parent.rotation());
      angleState = true;
    }
    idleRotating = false;
    look->idleOrbit = false;
    parent.setRotation(camRotation);
    placed = &parent;
  }
  placed->setPosition(camPos + direction * (currentDistance + smoothedDistance) + p.up() * offsetAmt.y);

  if (aimAndBob && !bodyMovement->moving()) aimAndBob->sidewaysOffset = aimAndBob->raiseOffset = 0.f;
}

void CameraControl::updateThirdPersonZoom(float now) {
  if (aiming()) {
    // Saved once at the start of the aim; later frames would store minZoom instead.
    if (!zoomState) {
      previousZoomDist = zoomDistance;
      zoomState = true;
    }
    // The view closes in once the weapon is up; one with a melee wind-up keeps its distance.
    const Weapon* weapon = weaponInHand();
    if (!weapon ||
        (now > weaponInventory->lastSwitchTime + weapon->handling.readyTime && weapon->handling.meleeSwingDelay == 0.f))
      zoomDistance = orbit.minZoom;
    return;
  }
  if (zoomState) {
    zoomDistance = previousZoomDist;
    zoomState = false;
  }
  if (rotating)
    zoomDistance =
        std::clamp(zoomDistance + TouchInput::axis("Mouse Scroll Wheel") * -5.f, orbit.minZoom, orbit.maxZoom);
}

// The camera circles an idle player by itself; any action hands the view back to the look.
bool CameraControl::orbitsThisFrame(float now) const {
  if (rotating) return true;
  if (!controls) return false;
  // A melee release just ended is an action too.
  const Weapon* weapon = weaponInHand();
  if (weapon && now < weapon->releaseTimer() + kAfterReleaseSeconds) return false;
  return controls->moveX == 0.f && controls->moveY == 0.f && !controls->fireHeld && !controls->grenadeHeld &&
         !controls->meleePressed && !constantLooking && !aiming();
}

}  // namespace sl
