#pragma once
#include <cstdint>

#include "platform/engine/RefCodec.h"
#include "platform/engine/Reflect.h"
#include "platform/physics/PhysicsLayers.h"

namespace sl {

class Collider;
class GameObject;

// What a designer sets on the player's body, one record per concern. The body's field table lists
// each record's fields under their own names, so files and the console see them flat.

struct BodySpeeds {
  static void reflect(Reflect<BodySpeeds>& r);
  // Units per second on the ground per stance. [Limit: >= 0]
  float walkSpeed = 4.f;
  float sprintSpeed = 7.f;
  float crouchSpeed = 2.f;
  float proneSpeed = 0.9f;
  // Upward speed of a jump, units per second. [Limit: >= 0]
  float jumpSpeed = 4.5f;
};

struct BodyStances {
  static void reflect(Reflect<BodyStances>& r);
  // The capsule's total height per stance, units. [Limit: >= 0]
  float standHeight = 1.8f;
  float crouchHeight = 1.2f;
  float proneHeight = 0.7f;
  // The eye above the feet per stance, units [Limit: >= 0], and how long the view takes to
  // settle there, seconds [Limit: >= 0].
  float standEyeHeight = 1.6f;
  float crouchEyeHeight = 1.0f;
  float proneEyeHeight = 0.4f;
  float standEyeSmoothTime = 0.1f;
  float crouchEyeSmoothTime = 0.15f;
  float proneEyeSmoothTime = 0.3f;
  // Seconds: holding crouch this long lies down. [Limit: >= 0]
  float proneHoldSeconds = 0.5f;
};

struct BodyLean {
  static void reflect(Reflect<BodyLean>& r);
  // Units the head goes sideways at a full lean. [Limit: >= 0]
  float leanDistance = 0.45f;
  // Lean amount per second, a full lean being 1. [Limit: >= 0]
  float leanSpeed = 5.f;
  // A child of the player that carries the head while leaning (soldiers may aim at it), and the
  // collider on it that stands for the leaning head.
  Ref<GameObject> leanObject;
  Ref<Collider> leanCollider;
  // What stops the head when leaning around a corner.
  std::uint32_t leanBlockMask = kAllLayers;
};

}  // namespace sl
