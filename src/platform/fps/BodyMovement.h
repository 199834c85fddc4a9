#pragma once
#include <cstdint>

#include <glm/vec3.hpp>

#include "platform/engine/Component.h"
#include "platform/engine/ExecutionOrder.h"
#include "platform/engine/Reflect.h"
#include "platform/fps/BodyParameters.h"
#include "platform/fps/PlayerLook.h"
#include "platform/physics/Collider.h"
#include "platform/physics/PhysicsLayers.h"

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
        .runtimeField("crouched", &BodyMovement::crouched_)
        .runtimeField("prone", &BodyMovement::prone_)
        .runtimeField("sprinting", &BodyMovement::sprinting_)
        .runtimeField("jumping", &BodyMovement::jumping_)
        .runtimeField("moving", &BodyMovement::moving_)
        .runtimeField("grounded", &BodyMovement::grounded_)
        .runtimeField("swimming", &BodyMovement::swimming_)
        .runtimeField("fallingDistance", &BodyMovement::fallingDistance_)
        .runtimeField("capsuleHeight", &BodyMovement::capsuleHeight_)
        .runtimeField("leanAmount", &BodyMovement::leanAmount_)
        .runtimeField("leanOffset", &BodyMovement::leanOffset_)
        .runtimeField("sidewaysInput", &BodyMovement::sidewaysInput_)
        .runtimeField("forwardInput", &BodyMovement::forwardInput_)
        .runtimeField("eyeHeightTarget", &BodyMovement::eyeHeightTarget_)
        .runtimeField("eyeSmoothTime", &BodyMovement::eyeSmoothTime_)
        .runtimeField("eyeHeight", &BodyMovement::eyeHeight_)
        .runtimeField("velocity", &BodyMovement::velocity_)
        .runtimeField("dropTime", &BodyMovement::dropTime_);
  }

  // Designer-set, one record per concern.
  BodySpeeds speeds;
  BodyStances stances;
  BodyLean lean;
  // The object the player normally sits under; none for a root player.
  Ref<GameObject> mainObject;
  // Whose yaw the body turns to; none: the first in the scene.
  Ref<PlayerLook> look;

  bool crouched() const { return crouched_; }
  bool prone() const { return prone_; }
  bool sprinting() const { return sprinting_; }
  // From a jump until the feet are back on the ground.
  bool jumping() const { return jumping_; }
  // Walking (or faster) on the ground this frame.
  bool moving() const { return moving_; }
  bool grounded() const { return grounded_; }
  // There is no water to swim in.
  bool swimming() const { return swimming_; }
  // While airborne, how far the feet are below the highest point of this flight; 0 on the ground.
  float fallingDistance() const { return fallingDistance_; }
  float capsuleHeight() const { return capsuleHeight_; }
  // -1 full left to 1 full right; the player leans while its magnitude is above 0.1.
  float leanAmount() const { return leanAmount_; }
  // The head's sideways offset now, along the player's right axis (negative left).
  float leanOffset() const { return leanOffset_; }
  // This frame's strafe and forward input, each in [-1, 1].
  float sidewaysInput() const { return sidewaysInput_; }
  float forwardInput() const { return forwardInput_; }
  // The eye's height above the player object's origin that the view settles to, and the
  // smoothing time it takes; `eyeHeight` is where this component's own smoothing has it now.
  float eyeHeightTarget() const { return eyeHeightTarget_; }
  float eyeSmoothTime() const { return eyeSmoothTime_; }
  float eyeHeight() const { return eyeHeight_; }
  // Units per second, as asked of the mover this frame.
  glm::vec3 velocity() const { return velocity_; }
  // The game time the player last let go of a dragged object. Nothing is dragged, so it lies
  // far in the past and never silences the player's shots.
  float dropTime() const { return dropTime_; }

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
  Stance stance() const { return prone_ ? Stance::Prone : crouched_ ? Stance::Crouch : Stance::Stand; }
  bool setStance(Stance stance);
  void updateStance(const PlayerControls& controls);
  void updateSprint(const PlayerControls& controls);
  // wanted: -1 left, 1 right, 0 upright.
  void updateLean(float wanted);
  void updateEye();
  float feetOffset() const;
  float leanLimit(float side) const;
  bool aiming() const;

  // Tests set a stance, a lean or a sprint by hand through this seam (tests/platform/fps/BodyProbe.h).
  friend class BodyProbe;
  bool crouched_ = false;
  bool prone_ = false;
  bool sprinting_ = false;
  bool jumping_ = false;
  bool moving_ = false;
  bool grounded_ = false;
  bool swimming_ = false;
  float fallingDistance_ = 0.f;
  float capsuleHeight_ = 0.f;
  float leanAmount_ = 0.f;
  float leanOffset_ = 0.f;
  float sidewaysInput_ = 0.f;
  float forwardInput_ = 0.f;
  float eyeHeightTarget_ = 0.f;
  float eyeSmoothTime_ = 0.f;
  float eyeHeight_ = 0.f;
  glm::vec3 velocity_{0.f};
  float dropTime_ = -1e9f;
  CharacterMover* mover_ = nullptr;
  float crouchHeldSince_ = -1.f;
  bool sprintNeedsPress_ = false;
  float eyeVelocity_ = 0.f;
};

}  // namespace sl
