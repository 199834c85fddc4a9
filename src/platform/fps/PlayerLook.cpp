#include "platform/fps/PlayerLook.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/Time.h"
#include "platform/input/TouchInput.h"
#include "platform/math/Math.h"
#include "platform/render/Camera.h"

namespace sl {
namespace {

// Keeps yaw small, so that its float never loses the fractions of a degree a mouse gives.
float wrapDegrees(float degrees) { return std::fmod(degrees, 360.f); }

}  // namespace

float PlayerLook::sensitivityScale(float fieldOfView, float normalFieldOfView) {
  if (!(fieldOfView > 0.f && fieldOfView < 180.f && normalFieldOfView > 0.f && normalFieldOfView < 180.f)) return 1.f;
  return std::tan(glm::radians(fieldOfView) * 0.5f) / std::tan(glm::radians(normalFieldOfView) * 0.5f);
}

void PlayerLook::addRecoil(float up, float right) {
  recoilY += up;
  recoilX += right;
}

void PlayerLook::faceYaw(float yawDegrees) {
  yaw = wrapDegrees(yawDegrees);
  pitch = 0.f;
  recoilX = recoilY = 0.f;
}

void PlayerLook::onStart() {
  if (!viewCamera) viewCamera = gameObject().getComponentInChildren<Camera>();
  if (normalFieldOfView <= 0.f && viewCamera) normalFieldOfView = viewCamera->fieldOfView;
}

float PlayerLook::currentScale() const {
  const float scale = viewCamera ? sensitivityScale(viewCamera->fieldOfView, normalFieldOfView) : 1.f;
  return scale < 1.f ? scale * scopedSensitivityFactor : scale;
}

void PlayerLook::onUpdate() {
  horizontalDelta = verticalDelta = 0.f;
  // Frozen (paused, a result window): the pointer belongs to the windows.
  if (Time::timeScale() <= 0.f) return;

  const float scale = sensitivity * sensitivityFactor * currentScale();
  horizontalDelta = TouchInput::axis("Mouse X") * scale;
  verticalDelta = TouchInput::axis("Mouse Y") * scale * (invertVertical ? -1.f : 1.f);
  if (horizontalDelta != 0.f || verticalDelta != 0.f) lastMovedTime = Time::time();
  yaw = wrapDegrees(yaw + horizontalDelta);
  pitch = std::clamp(pitch + verticalDelta, minPitch, maxPitch);

  const float keep = std::exp(-recoilRecovery * Time::deltaTime());
  recoilX *= keep;
  recoilY *= keep;

  applyRotation();
}

void PlayerLook::applyRotation() {
  yawRotation = math::angleAxis(yaw + recoilX + swayX, math::kUp);
  // Pitch up is a negative turn about the right axis in these axes.
  pitchRotation = math::angleAxis(-std::clamp(pitch + recoilY + swayY, minPitch, maxPitch), math::kRight);
  // In world terms, so the view may ride on the turning body (under its leaning head) or
  // stand apart from it for the player camera to place.
  if (!thirdPerson) transform().setRotation(baseRotation * yawRotation * pitchRotation);
}

void PlayerLook::turnTo(const glm::vec3& worldDirection) {
  if (glm::length(worldDirection) <= 0.f) return;
  const glm::vec3 local = glm::normalize(glm::inverse(baseRotation) * worldDirection);
  // The sway stays where it is: the view itself must land on the point.
  yaw = glm::degrees(std::atan2(local.x, local.z)) - swayX;
  pitch = std::clamp(glm::degrees(std::asin(std::clamp(local.y, -1.f, 1.f))) - swayY, minPitch, maxPitch);
  recoilX = recoilY = 0.f;
  applyRotation();
}

}  // namespace sl
