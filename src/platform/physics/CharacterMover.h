#pragma once
#include <cstdint>

#include <glm/vec3.hpp>

#include "platform/engine/Component.h"
#include "platform/engine/Reflect.h"
#include "platform/physics/CapsuleMover.h"
#include "platform/physics/PhysicsLayers.h"

namespace sl {

class CapsuleCollider;

// Moves its object by sweep and slide with the CapsuleCollider on the same object (which it
// makes kinematic): walls stop it, it climbs steps up to stepHeight and slopes up to
// slopeLimit, falls under the world's gravity and reports how far it fell on landing. The
// object's transform is read at the start of every move, so setting it by hand teleports.
class CharacterMover : public Component, public CapsuleMoveSettings {
public:
  static void reflect(Reflect<CharacterMover>& r) {
    r.field("stepHeight", &CharacterMover::stepHeight)
        .field("slopeLimit", &CharacterMover::slopeLimit)
        .field("skinWidth", &CharacterMover::skinWidth)
        .field("useGravity", &CharacterMover::useGravity)
        .field("collisionMask", &CharacterMover::collisionMask);
  }

  // One move over this frame's scaled delta time (none while the time scale is 0), or over
  // deltaSeconds. velocity is in units per second; its y part adds to the mover's own vertical
  // speed for this move. Does nothing without an enabled CapsuleCollider on the object.
  void move(const glm::vec3& velocity);
  void move(const glm::vec3& velocity, float deltaSeconds);
  void jump(float upSpeed);
  // After placing the object by hand: no fall is counted across the jump in position.
  void resetMotion() { mover_.resetMotion(); }

  bool isGrounded() const { return mover_.isGrounded(); }
  float verticalSpeed() const { return mover_.verticalSpeed(); }
  // While airborne: how far the feet are below the highest point since leaving the ground.
  float fallDistance() const { return mover_.fallDistance(); }
  // The drop of the latest landing, and whether it happened in the latest move.
  float lastLandingFallDistance() const { return mover_.lastLandingFallDistance(); }
  bool landedLastMove() const { return mover_.landedLastMove(); }

  // The capsule's total height and radius in world units (0 without a capsule).
  float height() const;
  float radius() const;
  // Changes the capsule's height (world units) keeping its bottom in place, for crouching and
  // lying prone: the object does not move, the collider's center does. Refuses, changing
  // nothing and returning false, to grow into a ceiling.
  bool setHeight(float height);

  CapsuleCollider* capsule() const;

  void onEnable() override;
  void onDisable() override;

private:
  void applySettings();
  // Moves the object so that the capsule's centre is at `centre`.
  void placeCentre(CapsuleCollider& capsule, const glm::vec3& centre);

  CapsuleMover mover_;
};

}  // namespace sl
