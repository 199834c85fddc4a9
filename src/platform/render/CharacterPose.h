#pragma once
#include <array>
#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>
#include <optional>
#include <string_view>

namespace sl {

// What a soldier is doing, as its animation controller's states name it.
enum class PoseState { Idle, Walk, Run, Attack, Dead, Crouch };

// The joint rotations (local to each joint's parent) and offsets of a primitive-built soldier,
// computed from a state and its normalised time rather than from key-framed clips.
struct CharacterPose {
  enum Joint { Hips, Spine, Neck, ShoulderL, ElbowL, ShoulderR, ElbowR, HipL, KneeL, HipR, KneeR, Rifle, kJointCount };

  std::array<glm::quat, kJointCount> rotations;
  // Added to the hips' rest position (bob, crouch, falling to the ground).
  glm::vec3 hipsOffset{0.f};
  // Added to the rifle's rest position on the chest (raised to the shoulder when firing).
  glm::vec3 rifleOffset{0.f};

  // Normalised time 1 is one cycle (idle, walk, run loop) or the whole motion (attack, dead,
  // which then hold their last pose).
  static CharacterPose evaluate(PoseState state, float normalizedTime);
  // `t` = 0 gives a, 1 gives b; for cross-fades between states.
  static CharacterPose blend(const CharacterPose& a, const CharacterPose& b, float t);

  // "idle", "walk", "run", "attack", "dead", "crouch".
  static std::string_view stateName(PoseState state);
  static std::optional<PoseState> parseState(std::string_view name);
  // Seconds per normalised time unit when no animation controller drives the model.
  static float cycleSeconds(PoseState state);
};

}  // namespace sl
