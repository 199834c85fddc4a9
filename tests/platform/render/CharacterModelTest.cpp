/*
 * Checks the soldier figure that CharacterModel builds from mesh primitives, mostly by posing it
 * and comparing the world positions of named parts. Poses are set directly with setPose, taken
 * from an Animator on the same object, or played by the model's own clock. Changes to fields such
 * as armed or uniformColor are looked at after a frame, while setPose shows at once. The last test
 * works on CharacterPose alone, without an engine.
 */
#include <gtest/gtest.h>

#include "platform/anim/AnimRegistration.h"
#include "platform/anim/Animator.h"
#include "platform/math/Slot.h"
#include "platform/render/CharacterModel.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/RenderRegistration.h"
#include "testing/EngineFixture.h"

namespace sl::testing {
namespace {

class CharacterModelTest : public EngineTest {
protected:
  // Both sets are needed, since a scene here may hold an Animator next to the CharacterModel.
  CharacterModelTest() {
    registerRenderComponents();
    registerAnimComponents();
  }

  // The extra text goes in front of the CharacterModel entry, so it must be complete JSON
  // components that end with a comma.
  CharacterModel& soldier(const std::string& extra = "") {
    loadScene(R"({"objects": [{"name": "Soldier", "layer": 13, "components": [)" + extra +
              R"({"type": "CharacterModel"}]}]})");
    return *engine().findAny("Soldier")->getComponent<CharacterModel>();
  }
  // Looked up anew at each call and given in world space, so it reflects whatever pose was set
  // last.
  glm::vec3 part(const std::string& name) {
    return engine().findAny("Soldier")->transform().findDescendant(name)->position();
  }
};

TEST_F(CharacterModelTest, BuildsASoldierOfPrimitivesOnItsOwnLayer) {
  soldier();
  Transform* model = engine().findAny("Soldier")->transform().find("Soldier Model");
  ASSERT_NE(model, nullptr);
  auto renderers = model->gameObject().getComponentsInChildren<MeshRenderer>();
  // The same count is expected of a copied soldier further down, so a change to the parts has to
  // be made in both places.
  EXPECT_EQ(renderers.size(), 23u);
  for (MeshRenderer* r : renderers) {
    EXPECT_EQ(r->gameObject().layer(), 13) << r->name();
    EXPECT_NE(r->sharedMaterial(), nullptr) << r->name();
  }
  // Other tests find several of these parts by name, so renaming one breaks the poses' checks as
  // well.
  for (const char* name : {"Torso", "Head", "Helmet", "Upper Arm L", "Forearm R", "Thigh L", "Boot R", "Barrel"})
    EXPECT_NE(model->findDescendant(name), nullptr) << name;
}

TEST_F(CharacterModelTest, StandsUprightWhenIdleAndLiesOnTheGroundWhenDead) {
  CharacterModel& model = soldier();
  // No frame runs between setting a pose and reading the parts: setPose moves the joints itself.
  model.setPose(PoseState::Idle, 0.3f);
  EXPECT_GT(part("Helmet").y, 1.6f);
  EXPECT_LT(part("Boot L").y, 0.1f);
  model.setPose(PoseState::Dead, 1.f);
  EXPECT_LT(part("Helmet").y, 0.45f);
  EXPECT_LT(part("Torso").y, 0.45f);
  EXPECT_GT(part("Torso").y, 0.f) << "on the ground, not under it";
}

TEST_F(CharacterModelTest, WalkingSwingsTheFeetInTurn) {
  CharacterModel& model = soldier();
  // The times are fractions of one walk cycle. A quarter and three quarters are half a cycle
  // apart, so the feet trade places, and 1.75 must wrap round to 0.75.
  model.setPose(PoseState::Walk, 0.25f);
  EXPECT_GT(part("Boot L").z, part("Boot R").z + 0.2f);
  model.setPose(PoseState::Walk, 0.75f);
  EXPECT_GT(part("Boot R").z, part("Boot L").z + 0.2f);
  model.setPose(PoseState::Walk, 1.75f);
  EXPECT_GT(part("Boot R").z, part("Boot L").z + 0.2f) << "the cycle repeats";
}

// Carried across the chest, muzzle to the left; fired from the shoulder, muzzle ahead.
TEST_F(CharacterModelTest, FiringBringsTheRifleToTheShoulderPointingAhead) {
  CharacterModel& model = soldier();
  model.setPose(PoseState::Idle, 0.f);
  // Kept as a value, because the next pose moves the barrel and the check after it compares the
  // two.
  const glm::vec3 carried = part("Barrel");
  EXPECT_LT(carried.x, -0.1f);
  model.setPose(PoseState::Attack, 0.5f);
  EXPECT_GT(part("Barrel").z, carried.z + 0.1f);
  EXPECT_NEAR(part("Barrel").x, 0.f, 0.15f);
  EXPECT_GT(part("Barrel").y, 1.3f);
}

TEST_F(CharacterModelTest, FollowsTheAnimatorsStateAndItsCrossFades) {
  CharacterModel& model = soldier(R"({"type": "Animator", "controller": "Soldier"},)");
  auto* animator = engine().findAny("Soldier")->getComponent<Animator>();
  // Gives the controller time to enter its first state before the parameter changes.
  frames(2);
  EXPECT_EQ(model.state, PoseState::Idle);
  animator->setInteger("AnimState", 2);
  frames(1);
  // One frame after the change the cross-fade must still be under way; the 30 frames that follow
  // let it finish.
  ASSERT_TRUE(animator->isInTransition());
  frames(30);
  EXPECT_EQ(model.state, PoseState::Run);
  // With an Animator present, the model takes its time from there and doesn't run its own clock.
  EXPECT_FLOAT_EQ(model.normalizedTime(), animator->normalizedTime());
  animator->setBool("Dead", true);
  // Long enough for the change of state and the fall to play out, so the helmet can be checked
  // near the ground.
  seconds(2);
  EXPECT_EQ(model.state, PoseState::Dead);
  EXPECT_LT(part("Helmet").y, 0.45f);
}

TEST_F(CharacterModelTest, WithoutAnAnimatorItPlaysItsStateOnItsOwnClock) {
  CharacterModel& model = soldier();
  model.state = PoseState::Walk;
  frames(15);
  // 15 frames of 1/60 are a quarter second, and the expected 0.25 means that a walk cycle lasts
  // one second. The left boot is then ahead, as in the directly set pose.
  EXPECT_NEAR(model.normalizedTime(), 15.f / 60.f, 1e-3f);
  EXPECT_GT(part("Boot L").z, part("Boot R").z + 0.2f);
}

TEST_F(CharacterModelTest, CopyOfABuiltSoldierHasOneModelAndColoursOfItsOwn) {
  CharacterModel& original = soldier();
  // The original is already built at this point, so the copy brings its model along. Building
  // another on top would show as a second child and as twice the renderers.
  GameObject* copy = engine().instantiate(engine().findAny("Soldier")->transform().gameObject());
  frames(1);
  int models = 0;
  // The comparison counts as 1 or 0, so the sum is the number of children with that name.
  for (Transform* child : copy->transform().children()) models += child->gameObject().name() == "Soldier Model";
  EXPECT_EQ(models, 1);
  EXPECT_EQ(copy->getComponentsInChildren<MeshRenderer>().size(), 23u);

  copy->getComponent<CharacterModel>()->uniformColor = {1, 0, 0, 1};
  frames(1);
  auto* copyTorso = copy->transform().findDescendant("Torso")->gameObject().getComponent<MeshRenderer>();
  auto* originalTorso = original.transform().findDescendant("Torso")->gameObject().getComponent<MeshRenderer>();
  EXPECT_EQ(copyTorso->sharedMaterial()->color, glm::vec4(1, 0, 0, 1));
  // Both soldiers start from the same colour, so a material shared between them would turn the
  // original red too.
  EXPECT_NE(originalTorso->sharedMaterial()->color, glm::vec4(1, 0, 0, 1));
}

TEST_F(CharacterModelTest, UnarmedSoldierHidesItsRifle) {
  CharacterModel& model = soldier();
  model.armed = false;
  frames(1);
  // Looks at the joint's own flag, while the check after arming again also needs its parents to be
  // active.
  EXPECT_FALSE(model.joint(CharacterPose::Rifle)->activeSelf());
  model.armed = true;
  frames(1);
  EXPECT_TRUE(model.joint(CharacterPose::Rifle)->activeInHierarchy());
}

TEST(CharacterPose, StateNamesRoundTripAndBlendEndsMatchTheirPoses) {
  for (PoseState s : {PoseState::Idle, PoseState::Walk, PoseState::Run, PoseState::Attack, PoseState::Dead})
    EXPECT_EQ(CharacterPose::parseState(CharacterPose::stateName(s)), s);
  // Names must match exactly: the capitalised form is not one of the state names, and an unknown
  // name gives an empty result instead of a default state.
  EXPECT_EQ(CharacterPose::parseState("Idle"), std::nullopt);
  const CharacterPose walk = CharacterPose::evaluate(PoseState::Walk, 0.3f);
  const CharacterPose dead = CharacterPose::evaluate(PoseState::Dead, 1.f);
  const CharacterPose start = CharacterPose::blend(walk, dead, 0.f);
  const CharacterPose end = CharacterPose::blend(walk, dead, 1.f);
  for (int j = 0; j < CharacterPose::kJointCount; ++j) {
    // A quaternion and its negative are the same rotation, and blending may flip the sign, so the
    // absolute value of the dot product is what has to be 1.
    EXPECT_NEAR(glm::abs(glm::dot(start.rotations[slot(j)], walk.rotations[slot(j)])), 1.f, 1e-5f);
    EXPECT_NEAR(glm::abs(glm::dot(end.rotations[slot(j)], dead.rotations[slot(j)])), 1.f, 1e-5f);
  }
  EXPECT_EQ(end.hipsOffset, dead.hipsOffset);
}

}  // namespace
}  // namespace sl::testing
