#pragma once
#include <cstdint>

#include <glm/gtc/quaternion.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "platform/anim/Animator.h"
#include "platform/engine/ExecutionOrder.h"
#include "platform/engine/Reflect.h"
#include "platform/fps/AimAndBob.h"
#include "platform/fps/BodyMovement.h"
#include "platform/fps/CameraAnimation.h"
#include "platform/fps/GunSway.h"
#include "platform/fps/PlayerBody.h"
#include "platform/fps/PlayerCharacter.h"
#include "platform/fps/PlayerControls.h"
#include "platform/fps/PlayerLinks.h"
#include "platform/fps/PlayerLook.h"
#include "platform/fps/WeaponInventory.h"
#include "platform/physics/PhysicsLayers.h"
#include "player/CameraParameters.h"

namespace sl {

// Places and turns the main camera it sits on, last in every frame: it follows the player with
// a short lag, adds view bob, eye-height smoothing, stance offsets, lean, strafe and look roll
// and a landing dip, and offers a third person that orbits behind the player and is pulled in
// when scenery is in the way. The camera's parent carries the look and the camera animation.
// Soldiers find the player and its weapon holder through it.
class CameraControl : public PlayerLinks {
public:
  static constexpr int executionOrder = ExecutionOrder::camera;

  static void reflect(Reflect<CameraControl>& r);

  GameObject* playerObject() const override { return playerObj.get(); }
  GameObject* weaponHolder() const override { return weaponObj.get(); }

  // Whether the view is in third person; the player's own body is shown only then.
  bool inThirdPerson() const { return thirdPersonActive; }
  // The pieces of the player the camera found at its start, for the body shown in third person.
  AimAndBob* weaponBob() const { return aimAndBob.get(); }
  const PlayerLook* playerLook() const { return look.get(); }
  const BodyMovement* playerMovement() const { return bodyMovement.get(); }

  // Designer-set, one record per concern.
  CameraViews views;
  CameraFollow follow;
  CameraOrbit orbit;
  CameraClipping clipping;
  CameraDeathView deathView;

  // The player it follows.
  Ref<GameObject> playerObj;

  // The remainder of angle / 360 (sign of angle), clamped to [min, max].
  static float ClampAngle(float angle, float min, float max);
  // The pull-in (0 or negative) a sphere cast from origin along direction asks for, at most
  // zoomDistance far; scenery tagged "Usable" or "NoHitMark" never pulls in.
  float AdjustLineOfSight(const glm::vec3& origin, const glm::vec3& direction) const;

  void onCreate() override;
  void onStart() override;
  void onUpdate() override;

private:
  friend class CameraProbe;

  // Copied from the player component before the first frame.
  Ref<GameObject> weaponObj;
  Transform* myTransform = nullptr;
  Ref<BodyMovement> bodyMovement;
  Ref<AimAndBob> aimAndBob;
  Ref<PlayerLook> look;
  Ref<PlayerCharacter> player;
  Ref<PlayerControls> controls;
  Ref<GunSway> gunSway;
  Ref<CameraAnimation> cameraAnimation;
  // On the weapon holder; the weapon in hand is read from it every frame.
  Ref<WeaponInventory> weaponInventory;
  // The player's hit points: a dead player's view tips over to the ground.
  Ref<PlayerBody> playerBody;
  // The camera's own animation, if any; its end clears CameraAnglesAnim.
  Ref<Animator> animator;
  // While set, the idle orbit of the third person is suppressed.
  bool constantLooking = false;
  // Extra camera angles from the camera's animation, added in first person.
  glm::vec3 CameraAnglesAnim{0.f};
  glm::quat tempCamAngles{1.f, 0.f, 0.f, 0.f};
  float deltaAmt = 0.f;
  // Per second: how fast the camera's roll and tilt return to level.
  float returnSpeedAmt = 4.f;
  bool landState = false;
  float landStartTime = 0.f;
  float landValue = 0.f;
  // The landing dip handed to the aim-and-bob component.
  float gunDown = 0.f;
  bool thirdPersonActive = false;
  glm::vec3 dampVel{0.f};
  float lerpSpeedAmt = 0.f;
  Transform* playerObjTransform = nullptr;
  Transform* mainCameraTransform = nullptr;
  // Game time the player was last relocated: for 0.75 s after it following is instant and no
  // landing dip reaches the weapon.
  float movingTime = 0.f;
  glm::vec3 targetPos{1.f};
  // Origin of the third person's collision test.
  glm::vec3 targetPos2{0.f};
  glm::vec3 camPos{0.f};
  glm::vec3 tempLerpPos{1.f};
  float rollAmt = 0.f;
  float lookRollAmt = 0.f;
  glm::vec2 offsetAmt{0.f};
  // Third-person pitch and yaw, degrees.
  float vertical = 0.f;
  float horizontal = 0.f;
  // Whether the parent, rather than the camera, carries the third-person rotation.
  bool angleState = false;
  // Whether third-person set-up has run.
  bool tpState = false;
  float tpPressTime = 0.f;
  // Whether the latest press of the toggle has been consumed.
  bool tpPressState = true;
  bool rotating = false;
  bool idleRotating = false;
  bool rotated = false;
  float zoomDistance = 0.f;
  float previousZoomDist = 0.f;
  bool zoomState = false;
  float smoothedDistance = 0.f;
  float targetDistance = 0.f;
  float currentDistance = 0.f;
  // From the pivot to the third-person camera, not normalised.
  glm::vec3 direction{0.f};
  glm::quat camRotation{1.f, 0.f, 0.f, 0.f};
  // Returning to first person.
  bool tpSwitching = false;
  // First person was forced by aiming with a scoped weapon.
  bool tpScopeState = false;
  float distanceVelocity = 0.f;
  float dampVelocity = 0.f;
  float dampOrg = 0.f;
  float stancePos = 0.f;
  float stancePosAmt = 0.f;
  bool viewUnderwater = false;

  // The orbit waits this many seconds after a melee release.
  static constexpr float kAfterReleaseSeconds = 0.1f;
  bool aiming() const;
  const Weapon* weaponInHand() const;
  void updateToggle(float now);
  void updateScopedAim(float now);
  void updateFollow(float now);
  void updateEyeAndStance();
  void updateThirdPerson(float now);
  void updateThirdPersonZoom(float now);
  bool orbitsThisFrame(float now) const;
  void updateFirstPerson(float now);
  void tipOverIfDead(float now);
  void updateLandingDip(float now);
};

}  // namespace sl
