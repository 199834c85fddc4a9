/*
 * Turns the player's position, stance, look and weapon state into a camera placement each frame.
 * onUpdate first settles which view is active, from the toggle and then from scoped aiming. It
 * next smooths the follow point and eye height into camPos, which both the first-person and the
 * third-person placement build on, so that order must stay. The landing dip runs last, even on
 * frames where the rest is skipped. tpState links the two views: third person sets it during its
 * set-up, and first person restores the look once when it finds it set.
 */
#include "player/CameraControl.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/Time.h"
#include "platform/fps/GameHooks.h"
#include "platform/fps/PlayerRelocation.h"
#include "platform/input/TouchInput.h"
#include "platform/math/Math.h"
#include "platform/physics/Physics.h"

namespace sl {

void CameraControl::reflect(Reflect<CameraControl>& r) {
  r.record(&CameraControl::views)
      .record(&CameraControl::follow)
      .record(&CameraControl::orbit)
      .record(&CameraControl::clipping)
      .record(&CameraControl::deathView)
      .field("playerObj", &CameraControl::playerObj)
      .runtimeField("weaponObj", &CameraControl::weaponObj)
      .runtimeField("constantLooking", &CameraControl::constantLooking)
      .runtimeField("CameraAnglesAnim", &CameraControl::CameraAnglesAnim)
      .runtimeField("deltaAmt", &CameraControl::deltaAmt)
      .runtimeField("returnSpeedAmt", &CameraControl::returnSpeedAmt)
      .runtimeField("landState", &CameraControl::landState)
      .runtimeField("landStartTime", &CameraControl::landStartTime)
      .runtimeField("landValue", &CameraControl::landValue)
      .runtimeField("gunDown", &CameraControl::gunDown)
      .runtimeField("thirdPersonActive", &CameraControl::thirdPersonActive)
      .runtimeField("lerpSpeedAmt", &CameraControl::lerpSpeedAmt)
      .runtimeField("movingTime", &CameraControl::movingTime)
      .runtimeField("targetPos", &CameraControl::targetPos)
      .runtimeField("camPos", &CameraControl::camPos)
      .runtimeField("tempLerpPos", &CameraControl::tempLerpPos)
      .runtimeField("offsetAmt", &CameraControl::offsetAmt)
      .runtimeField("vertical", &CameraControl::vertical)
      .runtimeField("horizontal", &CameraControl::horizontal)
      .runtimeField("angleState", &CameraControl::angleState)
      .runtimeField("tpState", &CameraControl::tpState)
      .runtimeField("tpPressTime", &CameraControl::tpPressTime)
      .runtimeField("rotating", &CameraControl::rotating)
      .runtimeField("idleRotating", &CameraControl::idleRotating)
      .runtimeField("zoomDistance", &CameraControl::zoomDistance)
      .runtimeField("smoothedDistance", &CameraControl::smoothedDistance)
      .runtimeField("targetDistance", &CameraControl::targetDistance)
      .runtimeField("currentDistance", &CameraControl::currentDistance)
      .runtimeField("tpSwitching", &CameraControl::tpSwitching)
      .runtimeField("tpScopeState", &CameraControl::tpScopeState)
      .runtimeField("dampOrg", &CameraControl::dampOrg)
      .runtimeField("stancePosAmt", &CameraControl::stancePosAmt)
      .runtimeField("viewUnderwater", &CameraControl::viewUnderwater);
}

float CameraControl::ClampAngle(float angle, float min, float max) {
  // fmod keeps the sign and does not wrap into a half turn: 725 becomes 5 and -370 becomes -10,
  // while -270 stays as it is and ends at -25 under limits of -25 to 85.
  return std::clamp(std::fmod(angle, 360.f), min, max);
}

float CameraControl::AdjustLineOfSight(const glm::vec3& origin, const glm::vec3& dir) const {
  // A zero direction cannot be normalised, and a zero distance leaves nothing to test.
  if (zoomDistance <= 0.f || glm::length(dir) <= 0.f) return 0.f;
  const auto hit =
      Physics::sphereCast(origin, clipping.sphereSizeTpCol, glm::normalize(dir), zoomDistance, clipping.clipMask);
  if (!hit || !hit->object) return 0.f;
  if (hit->object->tag() == "Usable" || hit->object->tag() == "NoHitMark") return 0.f;
  // With zoomDistance 5, a hit at 3 and a padding of -0.5 the result is -2.5; added to the orbit
  // distance of 5 it brings the camera to 2.5, half a unit short of the hit.
  return hit->distance - zoomDistance + clipping.rayTestPadding;
}

void CameraControl::onCreate() {
  // The player is placed at a level's start before any camera has run; from then on every move
  // tells the camera following it not to glide.
  gameHooks().relocationReport = [self = Ref<CameraControl>(this)](PlayerRelocation& moved) {
    // Moves of other objects are ignored. updateFollow and updateLandingDip both measure their
    // 0.75 s from this stamp.
    if (self && self->playerObj.get() == &moved.gameObject()) self->movingTime = Time::time();
  };
}

void CameraControl::onStart() {
  myTransform = &transform();
  mainCameraTransform = myTransform;
  if (playerObj) {
    playerObjTransform = &playerObj->transform();
    player = playerObj->getComponent<PlayerCharacter>();
    bodyMovement = playerObj->getComponent<BodyMovement>();
    aimAndBob = playerObj->getComponent<AimAndBob>();
    controls = playerObj->getComponent<PlayerControls>();
    playerBody = playerObj->getComponent<PlayerBody>();
  }
  // Has to come before the weapon components are looked up below, since they sit on this object.
  if (player) weaponObj = player->weaponHolder;
  if (Transform* parent = myTransform->parent()) {
    look = parent->gameObject().getComponent<PlayerLook>();
    cameraAnimation = parent->gameObject().getComponent<CameraAnimation>();
  }
  if (weaponObj) {
    gunSway = weaponObj->getComponent<GunSway>();
    weaponInventory = weaponObj->getComponent<WeaponInventory>();
  }
  animator = getComponent<Animator>();
  currentDistance = 0.f;
  zoomDistance = 0.f;
  // A working copy: the return to first person eases it away from the designer's offset, which
  // stays untouched as the value to ease back to.
  offsetAmt = orbit.offset;
}

bool CameraControl::aiming() const { return player && player->aiming; }

// Null without an inventory as well as without a weapon, so a caller that gets a weapon may use
// weaponInventory without testing it.
const Weapon* CameraControl::weaponInHand() const {
  return weaponInventory ? weaponInventory->currentWeapon.get() : nullptr;
}

void CameraControl::onUpdate() {
  const float now = Time::time();
  // A paused game must not reach the view updates: the third person divides by the time scale.
  const bool running = Time::timeScale() > 0.f && Time::deltaTime() > 0.f && Time::smoothDeltaTime() > 0.f && now > 0.f;
  if (running && playerObjTransform && bodyMovement && look && myTransform->parent()) {
    if (views.allowThirdPerson) updateToggle(now);
    updateScopedAim(now);
    // Angles left over from a finished animation would otherwise be added to the first-person view
    // on every later frame.
    if (animator && animator->currentState() && animator->normalizedTime() > 0.99f) CameraAnglesAnim = glm::vec3(0.f);
    updateFollow(now);
    updateEyeAndStance();
    // The third-person update may itself end the third person; first person then takes over on the
    // next frame.
    if (thirdPersonActive) updateThirdPerson(now);
    else updateFirstPerson(now);
  }
  updateLandingDip(now);
}

// A press in first person switches at once. In third person a press decides nothing until it is
// released early, which starts the return, or held past 0.2 s, which turns the orbit on.
void CameraControl::updateToggle(float now) {
  const bool pressed = controls && controls->toggleCameraPressed;
  const bool held = controls && controls->toggleCameraHeld;
  if (pressed) {
    tpPressTime = now;
    tpPressState = false;
    if (!thirdPersonActive) {
      thirdPersonActive = true;
      // This press is spent: its release must not also start the return.
      tpPressState = true;
    }
  }
  if (!held) {
    // The window for a short press is 30 frames long: at 60 frames a second a release within 0.5 s
    // counts.
    if (now < tpPressTime + Time::deltaTime() * 30.f && !tpPressState) {
      if (!thirdPersonActive) thirdPersonActive = true;
      else if (views.allowFirstPerson && !tpSwitching) tpSwitching = true;
    }
    rotating = false;
    if (idleRotating) rotated = false;
    // Set on every frame without the button, so one release acts once.
    tpPressState = true;
  } else if (now > tpPressTime + 0.2f && !aiming()) {
    rotating = true;
  }
}

// A scope looks from the eye: aiming in third person goes to first person once the weapon is up,
// and the end of the aim brings the third person back.
void CameraControl::updateScopedAim(float now) {
  const Weapon* weapon = weaponInHand();
  if (!weapon || !weapon->handling.firstPersonAimInThirdPerson) {
    tpScopeState = false;
    return;
  }
  if (thirdPersonActive && aiming() && now > weaponInventory->lastSwitchTime + weapon->handling.readyTime) {
    // A return to first person already under way stays one: the aim's end keeps first person.
    tpScopeState = !tpSwitching;
    // tpState stays set, so updateFirstPerson still does its one-time restore later in this same
    // frame.
    thirdPersonActive = false;
    tpSwitching = false;
  } else if (tpScopeState && !aiming()) {
    tpScopeState = false;
    thirdPersonActive = true;
  }
}

void CameraControl::updateFollow(float now) {
  const Transform& p = *playerObjTransform;
  // The lean moves the view sideways in first person alone.
  targetPos = thirdPersonActive ? p.position() : p.position() + p.right() * bodyMovement->leanOffset();

  if (now < movingTime + 0.75f) {
    lerpSpeedAmt = 0.f;
  } else {
    const bool inNormalPlace =
        player && player->removeFromRoot
            ? p.parent() == nullptr
            : p.parent() == (bodyMovement->mainObject ? &bodyMovement->mainObject->transform() : nullptr);
    // Despite its name this is a smoothing time, so smaller means tighter. It changes by at most 1
    // per second: after a relocation it climbs from 0 to the default 0.075 in 0.075 s. Under an
    // unexpected parent it heads for 0.01, which keeps the camera close to the player.
    lerpSpeedAmt = math::moveTowards(lerpSpeedAmt, inNormalPlace ? follow.camSmoothSpeed : 0.01f, Time::deltaTime());
  }
  tempLerpPos = math::smoothDamp(tempLerpPos, targetPos, dampVel, lerpSpeedAmt, Time::smoothDeltaTime());
}

void CameraControl::updateEyeAndStance() {
  const BodyMovement& body = *bodyMovement;
  // Smoothed in both views, so the eye height is already current when first person returns.
  dampOrg =
      math::smoothDamp(dampOrg, body.eyeHeightTarget(), dampVelocity, body.eyeSmoothTime(), Time::smoothDeltaTime());

  // The first match wins. With an offset of 1.45 up, moving while crouched raises the third-person
  // view by 0.725, lying prone lowers it by 1.015, and aiming while swimming lowers it by 0.435.
  if (body.crouched() && body.moving()) stancePos = offsetAmt.y * 0.5f;
  else if (body.prone()) stancePos = offsetAmt.y * -0.7f;
  else if (body.swimming() && aiming()) stancePos = offsetAmt.y * -0.3f;
  else stancePos = 0.f;
  stancePosAmt = math::lerp(stancePosAmt, stancePos, Time::deltaTime() * 4.f);

  const Transform& p = *playerObjTransform;
  if (thirdPersonActive) {
    camPos = tempLerpPos + p.up() * stancePosAmt;
  } else {
    const glm::vec2 anim = cameraAnimation ? cameraAnimation->animPosition : glm::vec2(0.f);
    const glm::vec2 bob = aimAndBob ? aimAndBob->cameraPositionBob : glm::vec2(0.f);
    // The animation's offset is multiplied by the bob, so either one at zero leaves the eye still.
    camPos = tempLerpPos + p.right() * (anim.x * bob.x) + glm::vec3(0.f, dampOrg + anim.y * bob.y, 0.f);
  }
}

void CameraControl::updateFirstPerson(float now) {
  Transform& parent = *myTransform->parent();
  // Runs once after third person. The look takes over the orbit's last yaw and pitch, so the view
  // keeps its direction. That pitch already includes recoilY, so the recoil is cleared or it would
  // count twice.
  if (tpState) {
    look->lastMovedTime = now;
    look->setEnabled(false);
    parent.setRotation(math::fromEuler(-vertical, horizontal, 0.f));
    myTransform->setRotation(parent.rotation());
    look->setEnabled(true);
    look->yaw = horizontal;
    look->pitch = vertical;
    look->horizontalDelta = 0.f;
    look->recoilX = look->recoilY = 0.f;
    look->yawRotation = look->pitchRotation = look->baseRotation = glm::quat(1.f, 0.f, 0.f, 0.f);
    if (gunSway) {
      gunSway->setEnabled(true);
      gunSway->localRaise = gunSway->localSide = 0.f;
    }
    tpState = false;
  }

  parent.setPosition(camPos);
  // The camera comes after its parent, because moving the parent carries it along.
  myTransform->setPosition(camPos);
  look->thirdPerson = false;

  const float dt = Time::deltaTime();
  const float timeScale = Time::timeScale();
  if (Time::timeSinceLevelLoad() < 1.f) returnSpeedAmt = 32.f;
  else if (aimAndBob) returnSpeedAmt = viewUnderwater ? aimAndBob->swimRollReturnSpeed : aimAndBob->rollReturnSpeed;

  if (aimAndBob) {
    if (bodyMovement->sprinting()) {
      rollAmt = aimAndBob->sprintStrafeRoll;
      // At normal speed this is zero, so sprinting gives no look roll; at a time scale of 0.5 it
      // is -500 times bulletTimeLookRoll, against -250 times when not sprinting.
      lookRollAmt = (1.f - timeScale) * -1000.f * aimAndBob->bulletTimeLookRoll;
    } else {
      rollAmt = aimAndBob->walkStrafeRoll;
      if (!viewUnderwater && timeScale < 1.f) lookRollAmt = (1.f - timeScale) * -500.f * aimAndBob->bulletTimeLookRoll;
      else lookRollAmt = -100.f * (viewUnderwater ? aimAndBob->swimLookRoll : aimAndBob->lookRoll);
    }
  }

  // The tilt is drawn toward level before this frame's offsets are added, so steady input settles
  // at an angle instead of piling up. At a return speed of 4 and 60 frames a second, a fifteenth
  // of the tilt goes each frame.
  myTransform->setLocalRotation(
      math::slerp(myTransform->localRotation(), glm::quat(1.f, 0.f, 0.f, 0.f), dt * returnSpeedAmt));
  // Makes 1 the amount for a frame of 1/75 s; at 60 frames a second it is 1.25, so bob and
  // animation turn the view at a similar rate at either speed.
  deltaAmt = std::clamp(dt, 0.f, 1.f) * 75.f;

  const glm::vec3 e = myTransform->localEulerAngles();
  const glm::vec3 a = cameraAnimation ? cameraAnimation->animAngles : glm::vec3(0.f);
  const glm::vec3 b = aimAndBob ? aimAndBob->cameraAngleBob : glm::vec3(0.f);
  const float sideways = aimAndBob ? aimAndBob->sidewaysOffset : 0.f;
  const float roll = dt * returnSpeedAmt;
  // The animation's y drives pitch and its x drives yaw. Lean, strafe and look roll use the same
  // factor as the levelling above, so the two balance: a lean amount of 1 alone settles at a roll
  // of -3 degrees.
  tempCamAngles = math::fromEuler(e.x - a.y * b.y * deltaAmt + deltaAmt * CameraAnglesAnim.x,
                                  e.y - a.x * b.x * deltaAmt + deltaAmt * CameraAnglesAnim.y,
                                  e.z - a.z * b.z * deltaAmt + deltaAmt * CameraAnglesAnim.z +
                                      bodyMovement->leanAmount() * -3.f * roll -
                                      bodyMovement->sidewaysInput() * rollAmt * roll - sideways * lookRollAmt * roll);
  myTransform->setLocalRotation(tempCamAngles);
  tipOverIfDead(now);
}

// Shot dead, the player falls: the view rolls and drops to the ground, easing out, over the
// body's fall time, before the screen fades.
void CameraControl::tipOverIfDead(float now) {
  if (!playerBody || !playerBody->isDead()) return;
  // The floor keeps the division below valid when the fall time is zero.
  const float fall = std::max(playerBody->fallSeconds, 0.1f);
  const float t = std::clamp((now - playerBody->deathTime) / fall, 0.f, 1.f);
  // Fast at first, then slowing: halfway through the fall the view is already 75 percent down.
  const float eased = 1.f - (1.f - t) * (1.f - t);
  myTransform->setLocalRotation(tempCamAngles *
                                math::fromEuler(deathView.deathPitch * eased, 0.f, deathView.deathRoll * eased));
  // The drop is capped at the smoothed eye height, so the view does not sink below the follow
  // point: at an eye height of 0.9 a deathDrop of 1.35 moves it 0.9. It starts from camPos each
  // frame and so does not add up.
  myTransform->setPosition(camPos - glm::vec3(0.f, std::min(deathView.deathDrop, dampOrg) * eased, 0.f));
}

void CameraControl::updateLandingDip(float now) {
  const bool landed = bodyMovement && bodyMovement->fallingDistance() < 1.25f && !bodyMovement->jumping();
  if (landed) {
    // landState latches the landing, so the start is stamped once and not on each frame on the
    // ground. It is released when the player is off the ground and the dip's time has passed.
    if (!landState) {
      landStartTime = now;
      landState = true;
    }
  } else if (landState && landStartTime + follow.landTime < now) {
    landState = false;
  }

  if (now < landStartTime + follow.landTime) {
    // Capped so that one slow frame cannot throw the dip far off.
    const float s = std::min(0.1f, Time::deltaTime());
    // Down for the first half, back up for the second. With a landTime of 0.35 and a landAmt of 1,
    // landValue reaches about -0.175, which gives a gunDown of about -0.05, or -0.0175 while
    // aiming.
    if (now <= landStartTime + follow.landTime * 0.5f) landValue -= follow.landAmt * s;
    else landValue += follow.landAmt * s;
  } else {
    // Uneven frames leave the two halves slightly unequal; this drops the remainder.
    landValue = 0.f;
  }

  gunDown = landValue * (aiming() ? 0.1f : 0.3f);
  if (aimAndBob) aimAndBob->landingDip = now > movingTime + 0.75f ? gunDown : 0.f;
}

}  // namespace sl
