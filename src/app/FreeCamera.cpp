/*
 * Flies a separate view over the scene by handing the render service a pose that overrides its
 * own. Switching on takes over the main camera's pose and saves the debug views; switching off
 * lifts the override and restores them. In between, feed() turns device events into held keys and
 * view angles, and advance() turns the held keys into movement. Both end in place(), which
 * rebuilds the rotation from yaw and pitch and submits the pose.
 */
#include "app/FreeCamera.h"

#include <algorithm>
#include <cmath>

#include <glm/gtc/quaternion.hpp>

#include "npc/AI.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"
#include "platform/input/InputService.h"
#include "platform/nav/NavigationService.h"
#include "platform/physics/PhysicsService.h"
#include "platform/render/Camera.h"

namespace sl {

FreeCamera::DebugViews FreeCamera::debugViews() const {
  return {engine_.service<PhysicsService>().debugDrawEnabled(), engine_.service<NavigationService>().debugDraw(),
          AI::debugView()};
}

void FreeCamera::setDebugViews(const DebugViews& views) {
  engine_.service<PhysicsService>().setDebugDrawEnabled(views.colliders);
  engine_.service<NavigationService>().setDebugDraw(views.navmesh);
  AI::debugView() = views.ai;
}

void FreeCamera::setOn(bool on, bool takesInput) {
  // A second switch-on must stop here: it would save the views the first one turned on as the ones
  // to restore.
  if (on == on_) return;
  RenderService& render = engine_.service<RenderService>();
  InputService& input = engine_.service<InputService>();
  on_ = on;
  held_.clear();
  if (!on) {
    render.setViewOverride(std::nullopt);
    setDebugViews(before_);
    // Goes by what switching on stored, not by this call's argument, so input is handed back only
    // if it was taken.
    if (takesInput_) {
      input.setShutOutListener(nullptr);
      input.setLiveInput(true);
    }
    takesInput_ = false;
    Log::info("Free camera off");
    return;
  }
  // With no main camera the flight resumes from the last pose. Only yaw and pitch are taken over,
  // so any roll is dropped.
  if (const Camera* camera = render.mainCamera()) {
    pose_ = {camera->transform().position(), camera->transform().rotation()};
    const glm::vec3 forward = pose_.rotation * glm::vec3(0.f, 0.f, 1.f);
    // Facing +x, forward is (1, 0, 0) and atan2(1, 0) gives a yaw of 90 degrees.
    yawDegrees_ = glm::degrees(std::atan2(forward.x, forward.z));
    // Rounding can push forward.y just past 1, where asin would give NaN.
    pitchDegrees_ = glm::degrees(std::asin(std::clamp(forward.y, -1.f, 1.f)));
  }
  place();
  before_ = debugViews();
  setDebugViews({true, true, true});
  takesInput_ = takesInput;
  if (takesInput) {
    // The game sees the keys let go, as a recording of the run does; then nothing until it ends.
    input.letGoOfDevices();
    input.setLiveInput(false);
    input.setShutOutListener([this](const InputEvent& event) { feed(event); });
  }
  Log::info("Free camera on");
}

void FreeCamera::feed(const InputEvent& event) {
  if (!on_) return;
  switch (event.kind) {
    case InputEvent::Kind::Keyboard:
      if (event.down) held_.insert(static_cast<Key>(event.code));
      else held_.erase(static_cast<Key>(event.code));
      return;
    case InputEvent::Kind::Motion:
      yawDegrees_ += event.value.x * kDegreesPerPixel;
      // Stopping short of the vertical keeps the view from tipping over backwards.
      pitchDegrees_ =
          std::clamp(pitchDegrees_ + event.value.y * kDegreesPerPixel, -kMostPitchDegrees, kMostPitchDegrees);
      place();
      return;
    case InputEvent::Kind::FocusLost: held_.clear(); return;
    default: return;
  }
}

void FreeCamera::advance(double realSeconds) {
  if (!on_) return;
  const glm::vec3 forward = pose_.rotation * glm::vec3(0.f, 0.f, 1.f);
  const glm::vec3 right = pose_.rotation * glm::vec3(1.f, 0.f, 0.f);
  glm::vec3 move(0.f);
  if (held(SDL_SCANCODE_W)) move += forward;
  if (held(SDL_SCANCODE_S)) move -= forward;
  if (held(SDL_SCANCODE_D)) move += right;
  if (held(SDL_SCANCODE_A)) move -= right;
  if (held(SDL_SCANCODE_E)) move.y += 1.f;
  if (held(SDL_SCANCODE_Q)) move.y -= 1.f;
  // Opposite keys cancel to zero, which normalize() cannot handle.
  if (move == glm::vec3(0.f)) return;
  const float speed = kUnitsPerSecond * (held(SDL_SCANCODE_LSHIFT) ? kFastFactor : 1.f);
  // Normalizing makes W with D no faster than W alone: 12 units a second, or 48 with Left Shift.
  pose_.position += glm::normalize(move) * speed * static_cast<float>(realSeconds);
  place();
}

void FreeCamera::place() {
  // Left-handed, +z forward: a positive yaw turns right, and looking up turns about -x.
  pose_.rotation = glm::angleAxis(glm::radians(yawDegrees_), glm::vec3(0.f, 1.f, 0.f)) *
                   glm::angleAxis(glm::radians(-pitchDegrees_), glm::vec3(1.f, 0.f, 0.f));
  engine_.service<RenderService>().setViewOverride(pose_);
}

}  // namespace sl
