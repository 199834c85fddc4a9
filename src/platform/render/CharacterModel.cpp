/*
 * Builds a soldier from primitive meshes hung on a tree of joint objects, and poses it by moving
 * the joints rather than the meshes. onCreate builds or finds the tree, binds the joints by name
 * and hands out the materials. After that each pose goes through apply, whether it comes from an
 * Animator, from setPose or setPoseBlend, or from the model's own clock. onLateUpdate chooses
 * between these, and posedThisFrame_ tells it that a caller has already posed the model.
 */
#include "platform/render/CharacterModel.h"

#include <glm/gtc/quaternion.hpp>

#include "platform/anim/Animator.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"
#include "platform/engine/Time.h"
#include "platform/math/Slot.h"
#include "platform/render/MeshRenderer.h"

namespace sl {
namespace {

// Also the key by which onCreate recognises a soldier that is already built.
constexpr const char* kModelName = "Soldier Model";

// Entries in kJoints follow the order of CharacterPose::Joint, and a parent comes before its
// children because build looks it up among the joints already made. Positions are relative to the
// parent: a shoulder is at 0.95 + 0.07 + 0.50 = 1.52.
struct JointSpec {
  const char* name;
  int parent;  // a joint, or -1 for the model root
  glm::vec3 position;
};

using J = CharacterPose;
// Rest layout in metres: hips at 0.95, shoulders at 1.52, the head's top near 1.8.
const std::array<JointSpec, J::kJointCount> kJoints = {{
    {"Hips", -1, {0.f, 0.95f, 0.f}},
    {"Spine", J::Hips, {0.f, 0.07f, 0.f}},
    {"Neck", J::Spine, {0.f, 0.56f, 0.f}},
    {"Shoulder L", J::Spine, {-0.27f, 0.50f, 0.f}},
    {"Elbow L", J::ShoulderL, {0.f, -0.28f, 0.f}},
    {"Shoulder R", J::Spine, {0.27f, 0.50f, 0.f}},
    {"Elbow R", J::ShoulderR, {0.f, -0.28f, 0.f}},
    {"Hip L", J::Hips, {-0.10f, -0.06f, 0.f}},
    {"Knee L", J::HipL, {0.f, -0.42f, 0.f}},
    {"Hip R", J::Hips, {0.10f, -0.06f, 0.f}},
    {"Knee R", J::HipR, {0.f, -0.42f, 0.f}},
    {"Rifle", J::Spine, {0.07f, 0.30f, 0.24f}},
}};

// Placement is local to the joint, so a part follows it without being posed itself. The left
// boot's centre rests at 0.95 - 0.06 - 0.42 - 0.425 = 0.045, half its 0.09 height scale.
struct PartSpec {
  const char* name;
  int joint;
  PrimitiveType mesh;
  int slot;
  glm::vec3 position;
  glm::vec3 scale;
  glm::vec3 euler{0.f};
};

// Material slots, in the order of CharacterModel's colour fields.
enum { Uniform, Helmet, Gear, Skin, Weapon };
// Names must differ from each other and from the joint names, since makeMaterials and bindJoints
// find objects by name.
const PartSpec kParts[] = {
    {"Pelvis", J::Hips, PrimitiveType::Box, Uniform, {0, 0, 0}, {0.34f, 0.18f, 0.22f}},
    {"Torso", J::Spine, PrimitiveType::Box, Uniform, {0, 0.28f, 0}, {0.42f, 0.52f, 0.25f}},
    {"Vest", J::Spine, PrimitiveType::Box, Gear, {0, 0.32f, 0.01f}, {0.44f, 0.30f, 0.28f}},
    {"Pack", J::Spine, PrimitiveType::Box, Gear, {0, 0.33f, -0.19f}, {0.30f, 0.34f, 0.14f}},
    {"Head", J::Neck, PrimitiveType::Sphere, Skin, {0, 0.13f, 0.01f}, {0.21f, 0.25f, 0.23f}},
    {"Helmet", J::Neck, PrimitiveType::Sphere, Helmet, {0, 0.20f, -0.005f}, {0.27f, 0.20f, 0.29f}},
    {"Helmet Brim", J::Neck, PrimitiveType::Cylinder, Helmet, {0, 0.16f, 0}, {0.31f, 0.012f, 0.33f}},
    {"Upper Arm L", J::ShoulderL, PrimitiveType::Capsule, Uniform, {0, -0.14f, 0}, {0.11f, 0.16f, 0.11f}},
    {"Forearm L", J::ElbowL, PrimitiveType::Capsule, Uniform, {0, -0.13f, 0}, {0.10f, 0.15f, 0.10f}},
    {"Hand L", J::ElbowL, PrimitiveType::Sphere, Skin, {0, -0.28f, 0}, {0.09f, 0.09f, 0.09f}},
    {"Upper Arm R", J::ShoulderR, PrimitiveType::Capsule, Uniform, {0, -0.14f, 0}, {0.11f, 0.16f, 0.11f}},
    {"Forearm R", J::ElbowR, PrimitiveType::Capsule, Uniform, {0, -0.13f, 0}, {0.10f, 0.15f, 0.10f}},
    {"Hand R", J::ElbowR, PrimitiveType::Sphere, Skin, {0, -0.28f, 0}, {0.09f, 0.09f, 0.09f}},
    {"Thigh L", J::HipL, PrimitiveType::Capsule, Uniform, {0, -0.21f, 0}, {0.15f, 0.22f, 0.15f}},
    {"Shin L", J::KneeL, PrimitiveType::Capsule, Uniform, {0, -0.20f, 0}, {0.13f, 0.21f, 0.13f}},
    {"Boot L", J::KneeL, PrimitiveType::Box, Gear, {0, -0.425f, 0.04f}, {0.13f, 0.09f, 0.26f}},
    {"Thigh R", J::HipR, PrimitiveType::Capsule, Uniform, {0, -0.21f, 0}, {0.15f, 0.22f, 0.15f}},
    {"Shin R", J::KneeR, PrimitiveType::Capsule, Uniform, {0, -0.20f, 0}, {0.13f, 0.21f, 0.13f}},
    {"Boot R", J::KneeR, PrimitiveType::Box, Gear, {0, -0.425f, 0.04f}, {0.13f, 0.09f, 0.26f}},
    {"Stock", J::Rifle, PrimitiveType::Box, Weapon, {0, -0.02f, -0.13f}, {0.05f, 0.10f, 0.22f}},
    {"Receiver", J::Rifle, PrimitiveType::Box, Weapon, {0, 0, 0.10f}, {0.06f, 0.08f, 0.30f}},
    {"Barrel", J::Rifle, PrimitiveType::Cylinder, Weapon, {0, 0.01f, 0.43f}, {0.025f, 0.19f, 0.025f}, {90, 0, 0}},
    {"Magazine", J::Rifle, PrimitiveType::Box, Weapon, {0, -0.10f, 0.13f}, {0.04f, 0.14f, 0.06f}, {-12, 0, 0}},
};

}  // namespace

void CharacterModel::reflect(Reflect<CharacterModel>& r) {
  r.field("state", &CharacterModel::state)
      .field("uniformColor", &CharacterModel::uniformColor)
      .field("helmetColor", &CharacterModel::helmetColor)
      .field("gearColor", &CharacterModel::gearColor)
      .field("skinColor", &CharacterModel::skinColor)
      .field("weaponColor", &CharacterModel::weaponColor)
      .field("armed", &CharacterModel::armed);
}

// The steps depend on their order: joints and materials are looked up in the finished tree, and
// apply moves only joints that are bound.
void CharacterModel::onCreate() {
  // A copy of an already built soldier (instantiated from a scene object) brings its parts
  // along; it only needs its own joints and materials.
  Transform* root = transform().find(kModelName);
  if (!root) {
    GameObject* model = gameObject().engine()->createObject(kModelName);
    model->transform().setParent(&transform(), false);
    model->setLayer(gameObject().layer());
    root = &model->transform();
    build(*root);
  }
  bindJoints(*root);
  makeMaterials(*root);
  apply(CharacterPose::evaluate(state, time_));
}

// Makes all joints first, so that `made` holds a transform for each part to hang on. Every object
// takes the soldier's layer, which decides the cameras that draw it.
void CharacterModel::build(Transform& root) {
  Engine& engine = *gameObject().engine();
  std::array<Transform*, J::kJointCount> made{};
  for (int j = 0; j < J::kJointCount; ++j) {
    GameObject* object = engine.createObject(kJoints[slot(j)].name);
    object->transform().setParent(kJoints[slot(j)].parent < 0 ? &root : made[slot(kJoints[slot(j)].parent)], false);
    object->transform().setLocalPosition(kJoints[slot(j)].position);
    object->setLayer(gameObject().layer());
    made[slot(j)] = &object->transform();
  }
  for (const PartSpec& part : kParts) {
    GameObject* object = engine.createObject(part.name);
    object->transform().setParent(made[slot(part.joint)], false);
    object->transform().setLocalPosition(part.position);
    object->transform().setLocalScale(part.scale);
    object->transform().setLocalEulerAngles(part.euler);
    object->setLayer(gameObject().layer());
    object->addComponent<MeshRenderer>()->mesh = part.mesh;
  }
}

// Searches by name, so it works alike for a tree just built and for a copied one. A joint that
// isn't found stays null and apply skips it.
void CharacterModel::bindJoints(Transform& root) {
  for (int j = 0; j < J::kJointCount; ++j) {
    Transform* found = root.findDescendant(kJoints[slot(j)].name);
    joints_[slot(j)] = found ? &found->gameObject() : nullptr;
  }
  rifle_ = joints_[J::Rifle];
}

// Each model gets materials of its own, so recolouring one soldier leaves the others alone. All
// five slots are filled even if parts are missing, because onLateUpdate writes to them without a
// check.
void CharacterModel::makeMaterials(Transform& root) {
  const char* names[kSlotCount] = {"Soldier Uniform", "Soldier Helmet", "Soldier Gear", "Soldier Skin",
                                   "Soldier Weapon"};
  for (int s = 0; s < kSlotCount; ++s) materials_[slot(s)] = std::make_shared<Material>(names[s]);
  for (const PartSpec& part : kParts)
    if (Transform* found = root.findDescendant(part.name))
      if (auto* renderer = found->gameObject().getComponent<MeshRenderer>())
        renderer->setSharedMaterial(materials_[slot(part.slot)]);
}

// The flag makes the next onLateUpdate leave this pose as it is instead of advancing the clock
// over it.
void CharacterModel::setPose(PoseState poseState, float normalizedTime) {
  state = poseState;
  time_ = normalizedTime;
  apply(CharacterPose::evaluate(state, time_));
  posedThisFrame_ = true;
}

// One state and time can't describe a blend, so the nearer side is kept for the clock to run on
// from: t = 0.4 keeps `from`, 0.5 already keeps `to`.
void CharacterModel::setPoseBlend(PoseState from, float fromTime, PoseState to, float toTime, float t) {
  state = t < 0.5f ? from : to;
  time_ = t < 0.5f ? fromTime : toTime;
  apply(CharacterPose::blend(CharacterPose::evaluate(from, fromTime), CharacterPose::evaluate(to, toTime), t));
  posedThisFrame_ = true;
}

void CharacterModel::onStart() { animator_ = gameObject().getComponentInParent<Animator>(); }

// insert reports true only for a name not seen before, so an unknown state is logged once per
// model and not every frame.
std::optional<PoseState> CharacterModel::stateOf(const std::string& name) {
  std::optional<PoseState> parsed = CharacterPose::parseState(name);
  if (!parsed && warnedStates_.insert(name).second)
    Log::warning("CharacterModel on \"" + gameObject().name() + "\": animation state \"" + name +
                 "\" has no pose (idle, walk, run, attack, dead); keeping the last pose");
  return parsed;
}

// An unknown current state changes nothing. If only the next state is unknown, the current one is
// shown unblended until the transition ends.
void CharacterModel::poseFromAnimator(const Animator& animator) {
  std::optional<PoseState> current = stateOf(animator.currentStateName());
  if (!current) return;
  if (animator.isInTransition())
    if (std::optional<PoseState> next = stateOf(animator.nextStateName())) {
      setPoseBlend(*current, animator.normalizedTime(), *next, animator.nextNormalizedTime(),
                   animator.transitionProgress());
      return;
    }
  setPose(*current, animator.normalizedTime());
}

void CharacterModel::onLateUpdate() {
  // Copied every frame, so a change to a colour field shows without any setter.
  const glm::vec4 colors[kSlotCount] = {uniformColor, helmetColor, gearColor, skinColor, weaponColor};
  for (int s = 0; s < kSlotCount; ++s) materials_[slot(s)]->color = colors[s];
  if (GameObject* rifle = rifle_.get(); rifle && rifle->activeSelf() != armed) rifle->setActive(armed);
  const Animator* animator = animator_.get();
  if (animator && animator->controller() && animator->isActiveAndEnabled()) {
    // An unknown state keeps the last pose rather than starting the model's own clock.
    poseFromAnimator(*animator);
    // setPose and setPoseBlend have just raised the flag. Clearing it lets the model's own clock
    // start at once if the animator is later disabled.
    posedThisFrame_ = false;
    return;
  }
  if (posedThisFrame_) {
    posedThisFrame_ = false;
    return;
  }
  // time_ may grow past 1, as evaluate wraps it for looping states and clamps it for the others.
  // With run's cycle of 0.7 s, a frame of 0.07 s adds 0.1.
  time_ += Time::deltaTime() / CharacterPose::cycleSeconds(state);
  apply(CharacterPose::evaluate(state, time_));
}

// Offsets are added to the rest position from the table, not to the current one, so they don't
// build up from frame to frame. A full crouch puts the hips at 0.95 - 0.5 = 0.45.
void CharacterModel::apply(const CharacterPose& pose) {
  for (int j = 0; j < J::kJointCount; ++j) {
    GameObject* joint = joints_[slot(j)].get();
    if (!joint) continue;
    joint->transform().setLocalRotation(pose.rotations[slot(j)]);
    if (j == J::Hips) joint->transform().setLocalPosition(kJoints[slot(j)].position + pose.hipsOffset);
    if (j == J::Rifle) joint->transform().setLocalPosition(kJoints[slot(j)].position + pose.rifleOffset);
  }
}

}  // namespace sl
