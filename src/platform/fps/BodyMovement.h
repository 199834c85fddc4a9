#pragma once
#include <cstdint>

#include <glm/vec3.hpp>

#include "platform/engine/Component.h"
#include "platform/engine/ExecutionOrder.h"
#include "platform/engine/Reflect.h"
#include "platform/fps/BodyParameters.h"
#include "platform/physics/Collider.h"
#include "platform/physics/PhysicsLayers.h"
#include "platform/fps/PlayerLook.h"

namespace sl {

class CapsuleCollider;
class CharacterMover;
class PlayerCharacter;
class PlayerControls;

// Walks, sprints, crouches, lies prone, jumps and leans the player's body on the CharacterMover
// of its object, from the PlayerControls there, facing where the look component looks. Crouch
// toggles on a press; holding it goes prone; jump stands up from a low stance. Sprinting needs
// a standing player moving forward and not aiming. Heights are world units above the feet.
class BodyMovement : public Component {
public:
  static constexpr int executionOrder = ExecutionOrder::bodyMovement;

  static void reflect(Reflect<BodyMovement>& r) {
    r.record(&BodyMovement::speeds)
        .record(&BodyMovement::stances)
        .record(&BodyMovement::lean)
        .field("mainObject", &BodyMovement::mainObject)
        .field("look", &BodyMovement::look)
        .runtimeField("crouched", &BodyMovement::crouched)
        .runtimeField("prone", &BodyMovement::prone)
        .runtimeField("sprinting", &BodyMovement::sprinting)
        .runtimeField("jumping", &BodyMovement::jumping)
        .runtimeField("moving", &BodyMovement::moving)
        .runtimeField("grounded", &BodyMovement::grounded)
        .runtimeField("swimming", &BodyMovement::swimming)
        .runtimeField("fallingDistance", &BodyMovement::fallingDistance)
        .runtimeField("capsuleHeight", &BodyMovement::capsuleHeight)
        .runtimeField("leanAmount", &BodyMovement::leanAmount)
        .runtimeField("leanOffset", &BodyMovement::leanOffset)
        .runtimeField("sidewaysInput", &BodyMovement::sidewaysInput)
        .runtimeField("forwardInput", &BodyMovement::forwardInput)
        .runtimeField("eyeHeightTarget", &BodyMovement::eyeHeightTarget)
        .runtimeField("eyeSmoothTime", &BodyMovement::eyeSmoothTime)
        .runtimeField("eyeHeight", &BodyMovement::eyeHeight)
        .runtimeField("velocity", &BodyMovement::velocity)
        .runtimeField("dropTime", &BodyMovement::dropTime);
  }

  // Designer-set, one record per concern.
  BodySpeeds speeds;
  BodyStances stances;
  BodyLean lean;
  // The object the player normally sits under; none for a root player.
  Ref<GameObject> mainObject;
  // Whose yaw the body turns to; none: the first in the scene.
  Ref<PlayerLook> look;

  bool crouched = false;
  bool prone = false;
  bool sprinting = false;
  // From a jump until the feet are back on the ground.
  bool jumping = false;
  // Walking (or faster) on the ground this frame.
  bool moving = false;
  bool grounded = false;
  // There is no water to swim in.
  bool swimming = false;
  // While airborne, how far the feet are below the highest point of this flight; 0 on the ground.
  float fallingDistance = 0.f;
  float capsuleHeight = 0.f;
  // -1 full left to 1 full right; the player leans while its magnitude is above 0.1.
  float leanAmount = 0.f;
  // The head's sideways offset now, along the player's right axis (negative left).
  float leanOffset = 0.f;
  // This frame's strafe and forward input, each in [-1, 1].
  float sidewaysInput = 0.f;
  float forwardInput = 0.f;
  // The eye's height above the player object's origin that the view settles to, and the
  // smoothing time it takes; `eyeHeight` is where this component's own smoothing has it now.
  float eyeHeightTarget = 0.f;
  float eyeSmoothTime = 0.f;
  float eyeHeight = 0.f;
  // Units per second, as asked of the mover this frame.
  glm::vec3 velocity{0.f};
  // The game time the player last let go of a dragged object. Nothing is dragged, so it lies
  // far in the past and never silences the player's shots.
  float dropTime = -1e9f;

  // The body's capsule while it is enabled, or none.
  CapsuleCollider* capsule() const;
  // Stops sprinting until sprint is pressed anew.
  void cancelSprint();
  // After a teleport: no fall is counted across it and the body starts at rest.
  void relocated();

  void onStart() override;
  void onUpdate() override;

private:
  enum class Stance { Stand, Crouch, Prone };
  Stance stance() const { return prone ? Stance::Prone : crouched ? Stance::Crouch : Stance::Stand; }
  bool setStance(Stance stance);
  void updateStance(const PlayerControls& controls);
  void updateSprint(const PlayerControls& controls);
  // wanted: -1 left, 1 right, 0 upright.
  void updateLean(float wanted);
  void updateEye();
  float feetOffset() const;
  float leanLimit(float side) const;
  bool aiming() const;

  CharacterMover* mover_ = nullptr;
  float crouchHeldSince_ = -1.f;
  bool sprintNeedsPress_ = false;
  float eyeVelocity_ = 0.f;
};

}  // namespace sl
