#pragma once
#include <glm/gtc/quaternion.hpp>

#include "platform/engine/Component.h"
#include "platform/engine/ExecutionOrder.h"
#include "platform/engine/Reflect.h"
#include "platform/render/Camera.h"

namespace sl {

// Turns the view from "Mouse X" and "Mouse Y" of the touch-input layer (the mouse, the look
// area and the fire button's drag). Sits on the main camera's parent and sets that object's
// world rotation from yaw and pitch plus the weapon's recoil, which returns to 0 by itself. The
// player camera drives it in third person (it then keeps counting yaw and pitch but leaves the
// rotation alone) and resets it when returning to first person.
class PlayerLook : public Component {
public:
  static constexpr int executionOrder = ExecutionOrder::look;

  static void reflect(Reflect<PlayerLook>& r) {
    r.field("sensitivity", &PlayerLook::sensitivity)
        .field("minPitch", &PlayerLook::minPitch)
        .field("maxPitch", &PlayerLook::maxPitch)
        .field("recoilRecovery", &PlayerLook::recoilRecovery)
        .field("viewCamera", &PlayerLook::viewCamera)
        .field("normalFieldOfView", &PlayerLook::normalFieldOfView)
        .field("sensitivityFactor", &PlayerLook::sensitivityFactor)
        .field("scopedSensitivityFactor", &PlayerLook::scopedSensitivityFactor)
        .field("invertVertical", &PlayerLook::invertVertical)
        .runtimeField("yaw", &PlayerLook::yaw)
        .runtimeField("pitch", &PlayerLook::pitch)
        .runtimeField("recoilX", &PlayerLook::recoilX)
        .runtimeField("recoilY", &PlayerLook::recoilY)
        .runtimeField("swayX", &PlayerLook::swayX)
        .runtimeField("swayY", &PlayerLook::swayY)
        .runtimeField("horizontalDelta", &PlayerLook::horizontalDelta)
        .runtimeField("verticalDelta", &PlayerLook::verticalDelta)
        .runtimeField("thirdPerson", &PlayerLook::thirdPerson)
        .runtimeField("idleOrbit", &PlayerLook::idleOrbit)
        .runtimeField("lastMovedTime", &PlayerLook::lastMovedTime)
        .runtimeField("yawRotation", &PlayerLook::yawRotation)
        .runtimeField("pitchRotation", &PlayerLook::pitchRotation)
        .runtimeField("baseRotation", &PlayerLook::baseRotation);
  }

  // Degrees the view turns per pixel of "Mouse X" / "Mouse Y" at the normal field of view.
  float sensitivity = 0.15f;
  // Degrees, up positive.
  float minPitch = -85.f;
  float maxPitch = 85.f;
  // Per second: the share of the recoil left after t seconds is exp(-recoilRecovery * t).
  float recoilRecovery = 6.f;
  // The camera whose field of view the player sees; while it is narrowed (aiming through a
  // scope) the view turns that much slower. None: the child camera, if any.
  Ref<Camera> viewCamera;
  // The unzoomed field of view (vertical degrees). 0: the view camera's before the first frame.
  float normalFieldOfView = 0.f;
  // The player's own settings on top of the designer's: a factor on every turn, a further factor
  // on the field-of-view-matched scaling while the view is narrower than normal (a scope), and
  // the vertical direction turned over.
  float sensitivityFactor = 1.f;
  float scopedSensitivityFactor = 1.f;
  bool invertVertical = false;

  // Degrees. Yaw turns about the world's up axis (positive to the right); pitch up positive.
  float yaw = 0.f;
  float pitch = 0.f;
  // The weapon's kick on top of yaw and pitch, in degrees, returning to 0.
  float recoilX = 0.f;
  float recoilY = 0.f;
  // The held rifle's sway on top of yaw and pitch, in degrees; written by whoever sways it.
  float swayX = 0.f;
  float swayY = 0.f;
  // Degrees turned by the input this frame.
  float horizontalDelta = 0.f;
  float verticalDelta = 0.f;
  // Set by the player camera: in third person it places the view itself.
  bool thirdPerson = false;
  // Set by the player camera while its camera orbits an idle player: the body keeps its facing.
  bool idleOrbit = false;
  // Game time of the latest look input.
  float lastMovedTime = 0.f;
  // The world rotation written is baseRotation * yawRotation * pitchRotation.
  glm::quat yawRotation{1.f, 0.f, 0.f, 0.f};
  glm::quat pitchRotation{1.f, 0.f, 0.f, 0.f};
  glm::quat baseRotation{1.f, 0.f, 0.f, 0.f};

  // How much slower the view turns at `fieldOfView` than at `normalFieldOfView` (vertical
  // degrees), so that a mouse movement crosses the same share of the picture at every
  // magnification: tan(fov / 2) / tan(normal / 2).
  static float sensitivityScale(float fieldOfView, float normalFieldOfView);

  // A shot's kick, degrees up and to the right.
  void addRecoil(float up, float right);
  // Faces the view along a world rotation's yaw, level (placing the player somewhere).
  void faceYaw(float yawDegrees);
  // Turns the view at once to look along a world direction, recoil cleared.
  void turnTo(const glm::vec3& worldDirection);
  // Writes the view's world rotation again: a view riding on the body is carried round when
  // the body turns after it, and must face its own yaw in that same frame.
  void applyRotation();

  void onStart() override;
  void onUpdate() override;

private:
  float currentScale() const;
};

}  // namespace sl
