#pragma once
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "platform/engine/Component.h"
#include "platform/engine/ExecutionOrder.h"
#include "platform/engine/Reflect.h"
#include "platform/fps/PlayerLook.h"
#include "platform/render/Camera.h"

namespace sl {

// Poses the first-person weapon: at the hip or, while the player aims, at the aim position;
// bobbing with the walk or sprint; lagging sideways and up behind the view's turns; dipping on
// landing. It also holds the view-bob and roll tuning the player camera reads, eased toward
// steadier values while aiming, and the weapon camera (the one drawing the weapon layer over
// the scene; the scope turns it off). Sits on the player with BodyMovement and PlayerCharacter.
class AimAndBob : public Component {
public:
  // Poses the weapon from this frame's view turn and body motion, before the camera reads its
  // view-bob tuning.
  static constexpr int executionOrder = ExecutionOrder::weapon;

  static void reflect(Reflect<AimAndBob>& r) {
    r.field("weaponPivot", &AimAndBob::weaponPivot)
        .field("weaponCamera", &AimAndBob::weaponCamera)
        .field("look", &AimAndBob::look)
        .field("hipPosition", &AimAndBob::hipPosition)
        .field("aimPosition", &AimAndBob::aimPosition)
        .field("aimSpeed", &AimAndBob::aimSpeed)
        .field("walkBob", &AimAndBob::walkBob)
        .field("sprintBob", &AimAndBob::sprintBob)
        .field("walkBobRate", &AimAndBob::walkBobRate)
        .field("sprintBobRate", &AimAndBob::sprintBobRate)
        .field("aimBobFactor", &AimAndBob::aimBobFactor)
        .field("lagPerDegree", &AimAndBob::lagPerDegree)
        .field("maxLag", &AimAndBob::maxLag)
        .field("lagReturnSpeed", &AimAndBob::lagReturnSpeed)
        .field("positionBob", &AimAndBob::positionBob)
        .field("angleBob", &AimAndBob::angleBob)
        .field("aimViewBobFactor", &AimAndBob::aimViewBobFactor)
        .field("rollReturnSpeed", &AimAndBob::rollReturnSpeed)
        .field("swimRollReturnSpeed", &AimAndBob::swimRollReturnSpeed)
        .field("sprintStrafeRoll", &AimAndBob::sprintStrafeRoll)
        .field("walkStrafeRoll", &AimAndBob::walkStrafeRoll)
        .field("lookRoll", &AimAndBob::lookRoll)
        .field("bulletTimeLookRoll", &AimAndBob::bulletTimeLookRoll)
        .field("swimLookRoll", &AimAndBob::swimLookRoll)
        .runtimeField("cameraPositionBob", &AimAndBob::cameraPositionBob)
        .runtimeField("cameraAngleBob", &AimAndBob::cameraAngleBob)
        .runtimeField("sidewaysOffset", &AimAndBob::sidewaysOffset)
        .runtimeField("raiseOffset", &AimAndBob::raiseOffset)
        .runtimeField("landingDip", &AimAndBob::landingDip)
        .runtimeField("reloading", &AimAndBob::reloading)
        .runtimeField("aimBlend", &AimAndBob::aimBlend);
  }

  // The object this component places (local position): the parent of the weapon holder.
  Ref<GameObject> weaponPivot;
  Ref<Camera> weaponCamera;
  // Whose turns the weapon lags behind; none: the first in the scene.
  Ref<PlayerLook> look;
  // The weapon pivot's local position at the hip and while aiming.
  glm::vec3 hipPosition{0.f};
  glm::vec3 aimPosition{0.f};
  // Per second: how fast the weapon goes to and from the aim position.
  float aimSpeed = 8.f;
  // Weapon bob: sideways and vertical reach (units) and steps per second.
  glm::vec2 walkBob{0.012f, 0.01f};
  glm::vec2 sprintBob{0.035f, 0.025f};
  float walkBobRate = 1.8f;
  float sprintBobRate = 2.6f;
  // Share of the weapon bob left while aiming.
  float aimBobFactor = 0.15f;
  // Weapon lag: units per degree turned this frame, its limit, and how fast it returns (1/s).
  float lagPerDegree = 0.004f;
  float maxLag = 0.04f;
  float lagReturnSpeed = 8.f;

  // View bob the player camera applies to the camera animation's position (x, y) and angles.
  glm::vec2 positionBob{1.f, 1.f};
  glm::vec3 angleBob{1.f, 1.f, 1.f};
  // Share of the view bob left while aiming.
  float aimViewBobFactor = 0.25f;
  // How fast the view's roll returns to level, per second (normal, under water).
  float rollReturnSpeed = 4.f;
  float swimRollReturnSpeed = 2.f;
  // Degrees of roll at a full strafe (sprinting, walking).
  float sprintStrafeRoll = 2.5f;
  float walkStrafeRoll = 1.2f;
  // Roll per unit of sideways weapon lag (normal, in bullet time, under water).
  float lookRoll = 0.2f;
  float bulletTimeLookRoll = 0.05f;
  float swimLookRoll = 0.1f;

  // The view bob amounts in effect now (positionBob and angleBob, steadier while aiming).
  glm::vec2 cameraPositionBob{1.f, 1.f};
  glm::vec3 cameraAngleBob{1.f, 1.f, 1.f};
  // The weapon's lag behind the view's turns, units (right and up positive); the player camera
  // zeroes them while the player stands still in third person.
  float sidewaysOffset = 0.f;
  float raiseOffset = 0.f;
  // Written by the player camera: how far the weapon dips after a landing (negative down).
  float landingDip = 0.f;
  // Set by the weapon in hand while it reloads: no aiming, and the scope closes.
  bool reloading = false;
  // 0 at the hip, 1 aimed.
  float aimBlend = 0.f;

  void onStart() override;
  void onUpdate() override;

private:
  float bobPhase_ = 0.f;
  glm::vec2 bob_{0.f};
};

}  // namespace sl
