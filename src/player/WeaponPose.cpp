/*
 * Each late update turns the animator's current state and phase into a pose, blends in the next
 * state's pose during a transition, and writes the result to the model, slide and magazine. The
 * poses are offsets from the places that `onStart` records, so nothing adds up from frame to
 * frame. `poseOf` keeps no state of its own: the same name and phase give the same pose as long as
 * `aimOffset` is unchanged.
 */
#include "player/WeaponPose.h"

#include <algorithm>
#include <cmath>

#include <glm/gtc/constants.hpp>

#include "platform/anim/Animator.h"
#include "platform/math/Math.h"

namespace sl {

namespace {

constexpr float kTau = glm::two_pi<float>();
constexpr float kPi = glm::pi<float>();

// Smoothstep: the slope is zero at both ends, so a movement starts and stops softly. 0.25 gives
// 0.0625 * 2.5 = 0.156, and 0.5 stays 0.5.
float ease(float t) {
  t = std::clamp(t, 0.f, 1.f);
  return t * t * (3.f - 2.f * t);
}

// Out between 20 % and 35 % of the clip, back in between 65 % and 85 %.
float magazineOutAt(float phase) {
  if (phase < 0.2f || phase > 0.85f) return 0.f;
  // Phase 0.275 is halfway out: 0.075 / 0.15 = 0.5, which eases to 0.5.
  if (phase < 0.35f) return ease((phase - 0.2f) / 0.15f);
  if (phase < 0.65f) return 1.f;
  return 1.f - ease((phase - 0.65f) / 0.2f);
}

// Angles are blended one by one without wrapping: halfway from 0 to Run's -40 is -20.
WeaponPose::Pose mix(const WeaponPose::Pose& a, const WeaponPose::Pose& b, float t) {
  return {a.position + (b.position - a.position) * t, a.euler + (b.euler - a.euler) * t,
          a.slideBack + (b.slideBack - a.slideBack) * t, a.magazineOut + (b.magazineOut - a.magazineOut) * t};
}

}  // namespace

void WeaponPose::reflect(Reflect<WeaponPose>& r) {
  r.field("model", &WeaponPose::model)
      .field("aimOffset", &WeaponPose::aimOffset)
      .field("slide", &WeaponPose::slide)
      .field("slideTravel", &WeaponPose::slideTravel)
      .field("magazine", &WeaponPose::magazine)
      .field("magazineDrop", &WeaponPose::magazineDrop);
}

void WeaponPose::onStart() {
  animator_ = gameObject().getComponentInChildren<Animator>();
  if (model) {
    modelPosition_ = model->transform().localPosition();
    modelRotation_ = model->transform().localRotation();
  }
  if (slide) slidePosition_ = slide->transform().localPosition();
  if (magazine) magazinePosition_ = magazine->transform().localPosition();
}

WeaponPose::Pose WeaponPose::poseOf(const std::string& state, float phase) const {
  // All zero until a branch matches, so an unlisted state name leaves the model at its recorded
  // place.
  Pose pose;
  const float cycle = std::sin(kTau * phase);
  // Twice the rate of `cycle`; Walk takes its absolute value, so the weapon dips four times per
  // clip.
  const float step = std::sin(2.f * kTau * phase);
  // Full at phase 0 and gone at 1, falling fastest at the start: at 0.5 only 0.125 of the recoil
  // is left.
  const float kick = (1.f - phase) * (1.f - phase) * (1.f - phase);
  if (state == "Idle") {
    pose.position.y = 0.004f * cycle;
  } else if (state == "Walk") {
    pose.position = {0.012f * cycle, -0.008f * std::abs(step), 0.f};
    pose.euler.z = 2.f * cycle;
  } else if (state == "Run") {
    pose.position = {-0.04f + 0.02f * cycle, -0.07f + 0.015f * step, -0.03f};
    pose.euler = {12.f, -40.f, 20.f + 4.f * cycle};
  } else if (state == "Aim") {
    pose.position = aimOffset;
  } else if (state == "Shoot") {
    pose.position = {0.f, 0.01f * kick, -0.05f * kick};
    pose.euler.x = -8.f * kick;
    pose.slideBack = kick;
  } else if (state == "AimShoot") {
    pose.position = aimOffset + glm::vec3(0.f, 0.004f * kick, -0.025f * kick);
    pose.euler.x = -3.f * kick;
    pose.slideBack = kick;
  } else if (state == "Jump") {
    // Half a sine wave, zero at both ends of the clip, so the dip begins and ends at the rest
    // pose.
    const float dip = std::sin(kPi * phase);
    pose.position.y = -0.04f * dip;
    pose.euler.x = 6.f * dip;
  } else if (state == "Reload") {
    const float tilt = std::sin(kPi * phase);
    pose.position = {-0.03f * tilt, -0.04f * tilt, 0.f};
    pose.euler = {-15.f * tilt, 10.f * tilt, 35.f * tilt};
    pose.magazineOut = magazineOutAt(phase);
  } else if (state == "Lower" || state == "Raise") {
    // Raise is Lower run backwards: Lower ends at `down` = 1, where Raise begins.
    const float down = state == "Lower" ? ease(phase) : 1.f - ease(phase);
    pose.position.y = -0.3f * down;
    pose.euler.x = 35.f * down;
  }
  return pose;
}

void WeaponPose::onLateUpdate() {
  if (!model || !animator_) return;
  const AnimState* current = animator_->currentState();
  if (!current) return;
  Pose pose = poseOf(current->name, current->phase(animator_->normalizedTime()));
  if (const AnimState* next = animator_->nextState(); next && animator_->isInTransition())
    pose = mix(pose, poseOf(next->name, next->phase(animator_->nextNormalizedTime())), animator_->transitionProgress());
  // The larger value wins, so the end of a shot cannot bring a locked slide forward: with a kick
  // of 0.125 and a layer weight of 1 it stays fully back.
  if (animator_->layerCount() > 1 && animator_->currentStateName(1) == "SlideLocked")
    pose.slideBack = std::max(pose.slideBack, animator_->layerWeight(1));

  model->transform().setLocalPosition(modelPosition_ + pose.position);
  // Multiplied on the right, the pose's rotation acts about the model's own resting axes, while
  // the position offset above is added in its parent's.
  model->transform().setLocalRotation(modelRotation_ * math::fromEuler(pose.euler));
  if (slide) slide->transform().setLocalPosition(slidePosition_ - glm::vec3(0.f, 0.f, slideTravel * pose.slideBack));
  if (magazine)
    magazine->transform().setLocalPosition(magazinePosition_ - glm::vec3(0.f, magazineDrop * pose.magazineOut, 0.f));
}

}  // namespace sl
