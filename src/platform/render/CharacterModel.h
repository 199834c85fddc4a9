#pragma once
#include <array>
#include <glm/vec4.hpp>
#include <memory>
#include <optional>
#include <set>
#include <string>

#include "platform/engine/Component.h"
#include "platform/engine/FieldCodec.h"
#include "platform/engine/Ref.h"
#include "platform/render/CharacterPose.h"
#include "platform/render/Material.h"

namespace sl {

class Animator;

template <>
struct FieldCodec<PoseState> {
  static void read(const Json& j, PoseState& v, LoadContext& c) {
    auto parsed = j.is_string() ? CharacterPose::parseState(j.get<std::string>()) : std::nullopt;
    if (!parsed) c.expected("one of \"idle\", \"walk\", \"run\", \"attack\", \"dead\", \"crouch\"", j);
    v = *parsed;
  }
  static Json write(PoseState v) { return std::string(CharacterPose::stateName(v)); }
};

// A soldier built from primitive meshes (torso, vest, pack, head, helmet, arms, legs, boots,
// rifle) as child objects under "Soldier Model", posed procedurally every frame. The object's
// origin is at the feet, facing +z, about 1.8 units tall. An Animator on this object or a parent
// drives the pose from its base layer's state ("idle", "walk", "run", "attack", "dead", "crouch") and
// normalised time, cross-fades included; without one the model plays `state` on its own clock,
// and setPose sets state and time.
class CharacterModel : public Component {
public:
  static void reflect(Reflect<CharacterModel>& r);

  PoseState state = PoseState::Idle;
  glm::vec4 uniformColor{0.34f, 0.38f, 0.22f, 1.f};
  glm::vec4 helmetColor{0.25f, 0.29f, 0.16f, 1.f};
  glm::vec4 gearColor{0.18f, 0.16f, 0.12f, 1.f};
  glm::vec4 skinColor{0.80f, 0.62f, 0.48f, 1.f};
  glm::vec4 weaponColor{0.10f, 0.10f, 0.11f, 1.f};
  // Whether the rifle is shown.
  bool armed = true;

  // Shows `poseState` at `normalizedTime` from now on; the model's own clock runs on from there.
  void setPose(PoseState poseState, float normalizedTime);
  // Shows a blend of two states (a cross-fade), `t` = 0 all `from`, 1 all `to`.
  void setPoseBlend(PoseState from, float fromTime, PoseState to, float toTime, float t);
  float normalizedTime() const { return time_; }

  // The joint object (an empty whose children are the meshes it moves); none before creation.
  GameObject* joint(CharacterPose::Joint joint) const { return joints_[joint].get(); }

  void onCreate() override;
  void onStart() override;
  void onLateUpdate() override;

private:
  // Uniform, helmet, gear, skin, weapon.
  static constexpr int kSlotCount = 5;

  void build(Transform& root);
  void bindJoints(Transform& root);
  void makeMaterials(Transform& root);
  void apply(const CharacterPose& pose);
  void poseFromAnimator(const Animator& animator);
  std::optional<PoseState> stateOf(const std::string& name);

  std::array<Ref<GameObject>, CharacterPose::kJointCount> joints_;
  std::array<std::shared_ptr<Material>, kSlotCount> materials_;
  Ref<GameObject> rifle_;
  Ref<Animator> animator_;
  std::set<std::string> warnedStates_;
  float time_ = 0.f;
  bool posedThisFrame_ = false;
};

}  // namespace sl
