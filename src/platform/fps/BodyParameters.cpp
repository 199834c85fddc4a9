/*
 * Registers the body's tunable speeds, stances and lean with the reflection system, tying each
 * member to the name that files and the console use. Changing a string here therefore changes the
 * name under which a saved value is found.
 */
#include "platform/fps/BodyParameters.h"

#include "platform/engine/GameObject.h"
#include "platform/physics/Collider.h"

namespace sl {

// Each nonNegative() belongs to the field named just before it, so a new field needs its own.
void BodySpeeds::reflect(Reflect<BodySpeeds>& r) {
  r.field("walkSpeed", &BodySpeeds::walkSpeed)
      .nonNegative()
      .field("sprintSpeed", &BodySpeeds::sprintSpeed)
      .nonNegative()
      .field("crouchSpeed", &BodySpeeds::crouchSpeed)
      .nonNegative()
      .field("proneSpeed", &BodySpeeds::proneSpeed)
      .nonNegative()
      .field("jumpSpeed", &BodySpeeds::jumpSpeed)
      .nonNegative();
}

// BodyMovement picks height, eye height and smoothing time by stance, so another stance would need
// one of each.
void BodyStances::reflect(Reflect<BodyStances>& r) {
  r.field("standHeight", &BodyStances::standHeight)
      .nonNegative()
      .field("crouchHeight", &BodyStances::crouchHeight)
      .nonNegative()
      .field("proneHeight", &BodyStances::proneHeight)
      .nonNegative()
      .field("standEyeHeight", &BodyStances::standEyeHeight)
      .nonNegative()
      .field("crouchEyeHeight", &BodyStances::crouchEyeHeight)
      .nonNegative()
      .field("proneEyeHeight", &BodyStances::proneEyeHeight)
      .nonNegative()
      .field("standEyeSmoothTime", &BodyStances::standEyeSmoothTime)
      .nonNegative()
      .field("crouchEyeSmoothTime", &BodyStances::crouchEyeSmoothTime)
      .nonNegative()
      .field("proneEyeSmoothTime", &BodyStances::proneEyeSmoothTime)
      .nonNegative()
      .field("proneHoldSeconds", &BodyStances::proneHoldSeconds)
      .nonNegative();
}

// The two references and the layer mask are not quantities, so they carry no lower limit.
void BodyLean::reflect(Reflect<BodyLean>& r) {
  r.field("leanDistance", &BodyLean::leanDistance)
      .nonNegative()
      .field("leanSpeed", &BodyLean::leanSpeed)
      .nonNegative()
      .field("leanObject", &BodyLean::leanObject)
      .field("leanCollider", &BodyLean::leanCollider)
      .field("leanBlockMask", &BodyLean::leanBlockMask);
}

}  // namespace sl
