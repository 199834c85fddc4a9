/*
 * Steps AnimatorStateMachine without an engine, at 60 updates a second, and checks states,
 * cross-fades, triggers, clip events, layers and misuse of parameters. Some tests use the shipped
 * controllers and so depend on the states and timings in those files; those about exact timing use
 * a small two-state controller built here. Parameters take effect at an update, so a test sets
 * them, runs a number of frames and then reads the current state, the next state or the normalised
 * time.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>

#include "platform/anim/AnimatorStateMachine.h"
#include "platform/engine/Log.h"

namespace sl {
namespace {

constexpr float kFrame = 1.f / 60.f;

// Reads the file anew for each call. An asset that does not load throws ContentError and fails the
// calling test.
std::shared_ptr<const AnimatorController> shipped(const char* name) {
  return std::make_shared<AnimatorController>(AnimatorController::load(
      std::filesystem::path(SIGHTLINE_SOURCE_DIR) / "content/animators" / (std::string(name) + ".json")));
}

// Two states: "long" lasts 2 s and loops, "short" lasts 1 s.
std::shared_ptr<const AnimatorController> twoStates() {
  return std::make_shared<AnimatorController>(AnimatorController::fromJson(nlohmann::json::parse(R"({
    "layers": [{"name": "Base", "states": [
      {"name": "long", "length": 2, "loop": true},
      {"name": "short", "length": 1}]}]})"),
                                                                           "two.json"));
}

// Rounds to whole frames, so 0.25 s is 15 updates and 1 s is 60. Plain truncation could lose a
// frame when the product lands just below a whole number.
void run(AnimatorStateMachine& machine, float seconds) {
  for (int frame = 0, frames = int(std::lround(seconds * 60.f)); frame < frames; ++frame) machine.update(kFrame);
}

struct StateForValue {
  int animState;
  const char* state;
};

class SoldierAnimState : public ::testing::TestWithParam<StateForValue> {};

TEST_P(SoldierAnimState, ReachesTheStateForTheValue) {
  AnimatorStateMachine soldier(shipped("Soldier"));
  // Reaching "walk" first means that the idle row has to leave a state too, instead of passing
  // because the machine started there. For the value 1 the test shows that the state is kept.
  soldier.setInteger("AnimState", 1);
  run(soldier, 1.f);
  ASSERT_EQ(soldier.currentStateName(), "walk");

  soldier.setInteger("AnimState", GetParam().animState);
  run(soldier, 1.f);
  EXPECT_EQ(soldier.currentStateName(), GetParam().state);
  // A second is enough for the fade as well: the target must have become the current state with no
  // transition left running.
  EXPECT_FALSE(soldier.isInTransition());
}

INSTANTIATE_TEST_SUITE_P(Values, SoldierAnimState,
                         ::testing::Values(StateForValue{0, "idle"}, StateForValue{1, "walk"}, StateForValue{2, "run"},
                                           StateForValue{3, "attack"}));

TEST(AnimatorStateMachine, TriggerFiresItsTransitionOnce) {
  AnimatorStateMachine soldier(shipped("Soldier"));
  soldier.setTrigger("Attack");
  int fadesIntoAttack = 0;
  bool fadingIntoAttack = false;
  for (int frame = 0; frame < 180; ++frame) {
    soldier.update(kFrame);
    bool now = soldier.nextStateName() == "attack";
    // Counts only the first frame of a fade into "attack". A fade lasting several frames adds 1,
    // and a trigger that stayed set would fire again within the 180 frames and make it 2.
    fadesIntoAttack += now && !fadingIntoAttack;
    fadingIntoAttack = now;
  }
  EXPECT_EQ(fadesIntoAttack, 1);
  // A trigger reads as a bool that is true while waiting, so false here means the transition used
  // it up.
  EXPECT_FALSE(soldier.getBool("Attack"));
  EXPECT_EQ(soldier.currentStateName(), "idle");  // "AnimState" 0 takes it back
}

TEST(AnimatorStateMachine, TriggerSetDuringACrossFadeWaitsForIt) {
  AnimatorStateMachine soldier(shipped("Soldier"));
  soldier.setInteger("AnimState", 1);
  // One update is enough to start the fade to "walk", and the trigger then arrives in the middle
  // of it.
  soldier.update(kFrame);
  ASSERT_TRUE(soldier.isInTransition());
  soldier.setTrigger("Attack");
  soldier.update(kFrame);
  // Still set after another update: the trigger is neither lost nor used while the fade runs. Half
  // a second later the fade is over and the trigger has been taken.
  EXPECT_TRUE(soldier.getBool("Attack"));

  run(soldier, 0.5f);
  EXPECT_FALSE(soldier.getBool("Attack"));
}

struct ClipEnd {
  const char* state;
  float lengthSeconds;
};

class EndOfClip : public ::testing::TestWithParam<ClipEnd> {};

TEST_P(EndOfClip, NormalisedTimeIsPast099) {
  AnimatorStateMachine machine(twoStates());
  machine.play(GetParam().state);
  // For "long" this is 120 frames of 1/60 s over 2 s, which sums to about 1. The bounds leave room
  // for rounding, and they also require that a looping state reads about 1 after one pass and does
  // not drop back to 0.
  run(machine, GetParam().lengthSeconds);
  EXPECT_EQ(machine.currentStateName(), GetParam().state);
  EXPECT_GT(machine.normalizedTime(), 0.99f);
  EXPECT_LT(machine.normalizedTime(), 1.01f);
}

INSTANTIATE_TEST_SUITE_P(States, EndOfClip, ::testing::Values(ClipEnd{"long", 2.f}, ClipEnd{"short", 1.f}),
                         [](const auto& row) { return std::string(row.param.state); });

TEST(AnimatorStateMachine, CrossFadeLastsItsNormalisedDurationOfTheSourceState) {
  AnimatorStateMachine machine(twoStates());
  // The duration is a fraction of the state being left: 0.25 of 2 s is 0.5 s, or 30 frames. After
  // 15 of them the progress is 0.5 and "long" is still the current state.
  machine.crossFade("short", 0.25f);  // a quarter of "long"'s 2 s

  run(machine, 0.25f);
  EXPECT_EQ(machine.currentStateName(), "long");
  EXPECT_EQ(machine.nextStateName(), "short");
  EXPECT_NEAR(machine.transitionProgress(), 0.5f, 0.02f);

  run(machine, 0.25f);
  EXPECT_EQ(machine.currentStateName(), "short");
  EXPECT_FALSE(machine.isInTransition());
  // "short" lasts 1 s and has been playing for the 0.5 s of the fade, so it becomes current at
  // 0.5, not at 0.
  EXPECT_NEAR(machine.normalizedTime(), 0.5f, 0.02f);  // it played on during the fade
}

struct SameStateFade {
  const char* what;
  // No value means that the caller gave no offset, which is different from an offset of 0.
  std::optional<float> offset;
  float timeAfter;
};

class CrossFadeToThePlayingState : public ::testing::TestWithParam<SameStateFade> {};

TEST_P(CrossFadeToThePlayingState, RestartsOnlyFromAGivenOffset) {
  AnimatorStateMachine machine(twoStates());
  // One second into the 2 s state gives 0.5. Fading to the same state without an offset leaves
  // that alone, while an offset of 0 puts it back to the start.
  run(machine, 1.f);
  machine.crossFade("long", 0.f, 0, GetParam().offset);
  EXPECT_EQ(machine.currentStateName(), "long");
  EXPECT_NEAR(machine.normalizedTime(), GetParam().timeAfter, 0.01f);
}

INSTANTIATE_TEST_SUITE_P(Offsets, CrossFadeToThePlayingState,
                         ::testing::Values(SameStateFade{"NoOffset", std::nullopt, 0.5f},
                                           SameStateFade{"FromTheStart", 0.f, 0.f}),
                         [](const auto& row) { return std::string(row.param.what); });

TEST(AnimatorStateMachine, OneShotEventFiresOnceAndItsExitTimeLeadsOn) {
  AnimatorStateMachine weapon(shipped("Weapon"));
  weapon.crossFade("Shoot", 0.02f, 0, 0.f);
  int ejects = 0;
  for (int frame = 0; frame < 30; ++frame) {
    weapon.update(kFrame);
    // Read after each update, because the list belongs to the latest one; reading it only at the
    // end would miss earlier events.
    for (const AnimFiredEvent& event : weapon.firedEvents()) ejects += event.operation == "Eject";
  }
  EXPECT_EQ(ejects, 1);
  // Accepts either side of the fade back, since after 30 frames the machine may still be fading
  // into "Idle" or already be there.
  EXPECT_TRUE(weapon.currentStateName() == "Idle" || weapon.nextStateName() == "Idle");
}

TEST(AnimatorStateMachine, LoopingStateFiresItsEventEveryPass) {
  AnimatorStateMachine weapon(shipped("WeaponSingle"));
  weapon.play("Idle");
  weapon.setBool("reloading", true);
  int loads = 0;
  // Four passes take 3.2 s of the 3.33 s, which leaves at most 0.13 s of a fifth pass, too little
  // to reach its mark. The short way from "Idle" into "Reload" only reduces that.
  for (int frame = 0; frame < 200; ++frame) {  // 3.3 s: the 0.8 s loop passes its 0.6 mark 4 times
    weapon.update(kFrame);
    for (const AnimFiredEvent& event : weapon.firedEvents()) loads += event.operation == "LoadSingle";
  }
  EXPECT_EQ(weapon.currentStateName(), "Reload");
  EXPECT_EQ(loads, 4);
}

TEST(AnimatorStateMachine, LayerWeightsStartFromTheFileAndAreSetByIndex) {
  AnimatorStateMachine weapon(shipped("Weapon"));
  // Asserted because the lines below use the index 1 directly and would otherwise test some other
  // layer.
  ASSERT_EQ(weapon.layerIndex("EmptyMagazine"), 1);
  EXPECT_EQ(weapon.layerWeight(1), 0.f);
  weapon.setLayerWeight(1, 1.f);
  EXPECT_EQ(weapon.layerWeight(1), 1.f);
  EXPECT_EQ(weapon.currentStateName(1), "SlideLocked");
}

TEST(AnimatorStateMachine, MisusedParameterIsLoggedOnceAndChangesNothing) {
  LogCapture log;
  AnimatorStateMachine weapon(shipped("Weapon"));
  // Six misuses in three frames may give only two lines, one for each parameter, so a script that
  // makes the mistake every frame does not flood the log.
  for (int frame = 0; frame < 3; ++frame) {
    weapon.setFloat("grounded", 0.f);
    weapon.setBool("crouching", true);
  }
  // The bool is true from the controller file, and the float 0 must not have been converted into
  // false.
  EXPECT_TRUE(weapon.getBool("grounded"));
  ASSERT_EQ(log.lines().size(), 2u);
  EXPECT_NE(log.lines()[0].text.find("parameter \"grounded\" is a bool, used as a float"), std::string::npos);
  EXPECT_NE(log.lines()[1].text.find("no parameter \"crouching\""), std::string::npos);
}

}  // namespace
}  // namespace sl
