#include "platform/fps/PlayerRelocation.h"

#include "platform/engine/Engine.h"
#include "platform/engine/Time.h"
#include "platform/fps/BodyMovement.h"
#include "platform/fps/GameHooks.h"
#include "platform/math/Math.h"

namespace sl {
void PlayerRelocation::moveTo(const glm::vec3& position, const glm::quat& rotation) {
  const float yaw = math::toEuler(rotation).y;
  // Upright, facing the heading: a tilted start pose would tilt the capsule.
  transform().setPositionAndRotation(position, math::angleAxis(yaw, math::kUp));
  BodyMovement* body = getComponent<BodyMovement>();
  if (body) body->relocated();
  // The body turns to the look's yaw every frame, so the look is what keeps the new heading.
  PlayerLook* look = body && body->look ? body->look.get() : gameObject().engine()->findObjectOfType<PlayerLook>();
  if (look) look->faceYaw(yaw);
  movedTime = Time::time();
  if (const auto& report = gameHooks().relocationReport) report(*this);
}

}  // namespace sl
