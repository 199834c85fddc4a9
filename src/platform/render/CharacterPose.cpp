#include "platform/render/CharacterPose.h"
#include "platform/math/Slot.h"

#include <algorithm>
#include <cmath>
#include <glm/gtc/constants.hpp>

namespace sl {
namespace {

constexpr std::array<std::string_view, 6> kStateNames = {"idle", "walk", "run", "attack", "dead", "crouch"};
constexpr std::array<float, 6> kCycleSeconds = {2.0f, 1.0f, 0.7f, 0.6f, 1.2f, 0.4f};

// Joint angles in degrees about x (positive tips a hanging limb backward and the spine
// forward), y and z.
glm::quat euler(float x, float y = 0.f, float z = 0.f) {
  // The rightmost factor acts first, so a joint turns about z, then x, then y. Another order would
  // change the poses that give more than one angle.
  return glm::angleAxis(glm::radians(y), glm::vec3(0, 1, 0)) * glm::angleAxis(glm::radians(x), glm::vec3(1, 0, 0)) *
         glm::angleAxis(glm::radians(z), glm::vec3(0, 0, 1));
}

// A turn about x alone, as euler(x) gives it bit for bit without its two identity factors:
// adding zero turns a negative zero into the positive one the full product leaves.
glm::quat pitch(float x) {
  const float half = glm::radians(x) * 0.5f;
  return glm::quat(std::cos(half), std::sin(half) + 0.f, 0.f, 0.f);
}

// Eases from 0 to 1 with no slope at either end: 0.25 gives 0.156, 0.5 gives 0.5. The clamp lets
// callers pass times before a motion starts or after it ends.
float smooth(float t) {
  t = std::clamp(t, 0.f, 1.f);
  return t * t * (3.f - 2.f * t);
}

// The joints that hold still in a state, made once rather than on every evaluation.
struct FixedTurns {
  glm::quat idleHipL = euler(0, 0, -4);
  glm::quat idleHipR = euler(0, 0, 4);
  glm::quat runHips = pitch(8.f);
  glm::quat runNeck = pitch(-14.f);
  glm::quat attackHipL = pitch(-18.f);
  glm::quat attackKneeL = pitch(18.f);
  glm::quat attackHipR = euler(12.f, 0, 6);
  glm::quat attackKneeR = pitch(10.f);
  glm::quat attackNeck = euler(6.f, 10.f);
  glm::quat attackElbowR = euler(-70.f, -30.f);
  glm::quat attackElbowL = euler(-30.f, 25.f);
  glm::quat deadShoulderL = euler(-20, 0, -75);
  glm::quat deadShoulderR = euler(-10, 0, 80);
  glm::quat deadElbowL = pitch(-15);
  glm::quat deadElbowR = pitch(-25);
  glm::quat deadRifle = euler(60, 50);
};

// Both hands on the rifle held across the chest: the right under the grip, the left under the
// handguard, the muzzle to the left and a little up. The same for every pose, so made once.
void carryRifle(CharacterPose& p) {
  static const std::array<glm::quat, 5> carried = {euler(-35, 0, 12), euler(-75, -20), euler(-55, 30, -8),
                                                   euler(-45, 25), euler(-12, -88)};
  p.rotations[CharacterPose::ShoulderR] = carried[0];
  p.rotations[CharacterPose::ElbowR] = carried[1];
  p.rotations[CharacterPose::ShoulderL] = carried[2];
  p.rotations[CharacterPose::ElbowL] = carried[3];
  p.rotations[CharacterPose::Rifle] = carried[4];
  p.rifleOffset = {0.18f, 0.11f, 0.18f};
}

void legCycle(CharacterPose& p, float phase, float swing, float kneeBend, float kneeRest) {
  const float s = std::sin(phase), c = std::cos(phase);
  p.rotations[CharacterPose::HipL] = pitch(-swing * s);
  p.rotations[CharacterPose::HipR] = pitch(swing * s);
  // A knee bends while its leg swings through, and straightens to take the weight.
  p.rotations[CharacterPose::KneeL] = pitch(kneeRest + kneeBend * std::max(0.f, c));
  p.rotations[CharacterPose::KneeR] = pitch(kneeRest + kneeBend * std::max(0.f, -c));
}

}  // namespace

CharacterPose CharacterPose::evaluate(PoseState state, float normalizedTime) {
  CharacterPose p;
  p.rotations.fill(glm::quat(1.f, 0.f, 0.f, 0.f));
  const bool loops = state == PoseState::Idle || state == PoseState::Walk || state == PoseState::Run;
  const float t = loops ? normalizedTime - std::floor(normalizedTime) : std::clamp(normalizedTime, 0.f, 1.f);
  const float phase = t * glm::two_pi<float>();
  static const FixedTurns fixed;
  carryRifle(p);
  switch (state) {
    case PoseState::Idle:
      p.rotations[Spine] = pitch(3.f + 1.5f * std::sin(phase));
      p.rotations[Neck] = euler(-2.f, 6.f * std::sin(phase * 0.5f));
      p.rotations[HipL] = fixed.idleHipL;
      p.rotations[HipR] = fixed.idleHipR;
      p.hipsOffset.y = -0.005f * (1.f + std::sin(phase));
      break;
    case PoseState::Walk:
      legCycle(p, phase, 25.f, 40.f, 5.f);
      p.rotations[Spine] = euler(6.f, 4.f * std::sin(phase));
      p.hipsOffset.y = -0.02f + 0.02f * std::cos(2.f * phase);
      break;
    case PoseState::Run:
      legCycle(p, phase, 42.f, 75.f, 15.f);
      p.rotations[Hips] = fixed.runHips;
      p.rotations[Spine] = euler(12.f, 6.f * std::sin(phase));
      p.rotations[Neck] = fixed.runNeck;
      p.hipsOffset.y = -0.06f + 0.04f * std::cos(2.f * phase);
      break;
    case PoseState::Attack: {
      // Rifle at the shoulder, aimed level, with a kick at the start of each shot.
      const float kick = t < 0.25f ? 1.f - t / 0.25f : 0.f;
      p.rotations[HipL] = fixed.attackHipL;
      p.rotations[KneeL] = fixed.attackKneeL;
      p.rotations[HipR] = fixed.attackHipR;
      p.rotations[KneeR] = fixed.attackKneeR;
      p.rotations[Spine] = euler(4.f - 3.f * kick, -10.f);
      p.rotations[Neck] = fixed.attackNeck;
      p.rotations[ShoulderR] = euler(-70.f - 6.f * kick, 0, 35);
      p.rotations[ElbowR] = fixed.attackElbowR;
      p.rotations[ShoulderL] = euler(-80.f - 6.f * kick, 35.f, -10);
      p.rotations[ElbowL] = fixed.attackElbowL;
      p.rotations[Rifle] = euler(-10.f * kick, 4.f);
      p.rifleOffset = {-0.04f, 0.13f, 0.02f - 0.05f * kick};
      p.hipsOffset.y = -0.03f;
      break;
    }
    case PoseState::Crouch: {
      // Down on the heels behind cover, rifle held in, head low; it settles over the state's time.
      const float down = smooth(t);
      p.rotations[HipL] = euler(-95.f * down, 0, -6);
      p.rotations[HipR] = euler(-80.f * down, 0, 8);
      p.rotations[KneeL] = pitch(120.f * down);
      p.rotations[KneeR] = pitch(105.f * down);
      p.rotations[Spine] = pitch(20.f * down);
      p.rotations[Neck] = pitch(-10.f * down);
      p.hipsOffset.y = -0.5f * down;
      break;
    }
    case PoseState::Dead: {
      // Knees give, then the body topples backwards and lies on its back, arms flung out.
      const float buckle = smooth(t / 0.3f);
      const float fall = smooth((t - 0.15f) / 0.55f);
      p.rotations[Hips] = pitch(-88.f * fall);
      p.rotations[Spine] = pitch(15.f * buckle * (1.f - fall));
      p.rotations[Neck] = euler(-20.f * fall, 25.f * fall);
      p.rotations[HipL] = euler(-30.f * buckle * (1.f - fall), 0, -8.f * fall);
      p.rotations[HipR] = euler(-20.f * buckle * (1.f - fall) - 6.f * fall, 0, 10.f * fall);
      p.rotations[KneeL] = pitch(60.f * buckle * (1.f - fall) + 8.f * fall);
      p.rotations[KneeR] = pitch(45.f * buckle * (1.f - fall) + 20.f * fall);
      p.rotations[ShoulderL] = glm::slerp(p.rotations[ShoulderL], fixed.deadShoulderL, fall);
      p.rotations[ShoulderR] = glm::slerp(p.rotations[ShoulderR], fixed.deadShoulderR, fall);
      p.rotations[ElbowL] = glm::slerp(p.rotations[ElbowL], fixed.deadElbowL, fall);
      p.rotations[ElbowR] = glm::slerp(p.rotations[ElbowR], fixed.deadElbowR, fall);
      p.rotations[Rifle] = glm::slerp(p.rotations[Rifle], fixed.deadRifle, fall);
      p.hipsOffset = {0.f, -0.3f * buckle - 0.52f * fall, -0.12f * fall};
      break;
    }
  }
  return p;
}

CharacterPose CharacterPose::blend(const CharacterPose& a, const CharacterPose& b, float t) {
  t = std::clamp(t, 0.f, 1.f);
  CharacterPose p;
  for (int j = 0; j < kJointCount; ++j)
    p.rotations[slot(j)] = glm::slerp(a.rotations[slot(j)], b.rotations[slot(j)], t);
  p.hipsOffset = a.hipsOffset + (b.hipsOffset - a.hipsOffset) * t;
  p.rifleOffset = a.rifleOffset + (b.rifleOffset - a.rifleOffset) * t;
  return p;
}

std::string_view CharacterPose::stateName(PoseState state) { return kStateNames[static_cast<std::size_t>(state)]; }

// The match is exact, letter case included; an unknown name gives nullopt and leaves the response
// to the caller.
std::optional<PoseState> CharacterPose::parseState(std::string_view name) {
  for (std::size_t i = 0; i < kStateNames.size(); ++i)
    if (kStateNames[i] == name) return static_cast<PoseState>(i);
  return std::nullopt;
}

float CharacterPose::cycleSeconds(PoseState state) { return kCycleSeconds[static_cast<std::size_t>(state)]; }

}  // namespace sl
