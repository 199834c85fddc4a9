/*
 * Checks that WeaponControl keeps one weapon shown and that Tab moves on to the next in its list.
 * The fixture loads three weapons, sends keys through InputService and steps the engine; the tests
 * then read cur, the objects' active flags and the Animator states. The timing tests look just
 * before and just after the half second that separates a press from its switch.
 */
#include "player/WeaponControl.h"

#include <gtest/gtest.h>

#include "platform/anim/AnimRegistration.h"
#include "platform/anim/Animator.h"
#include "platform/input/InputService.h"
#include "player/PlayerRegistration.h"
#include "testing/EngineFixture.h"

namespace sl::testing {
namespace {

// Three weapon models with the shipped weapon controller, the last one in hand.
class WeaponControlTest : public EngineTest {
protected:
  WeaponControlTest() {
    registerAnimComponents();
    registerPlayerComponents();
    loadScene(R"({"objects": [
      {"name": "WeaponControl", "components": [{"type": "WeaponControl", "weapons": ["w0", "w1", "w2"], "cur": 2}],
       "children": [
         {"id": "w0", "name": "w0", "components": [{"type": "Animator", "controller": "Weapon"}]},
         {"id": "w1", "name": "w1", "components": [{"type": "Animator", "controller": "Weapon"}]},
         {"id": "w2", "name": "w2", "components": [{"type": "Animator", "controller": "WeaponSingle"}]}]}]})");
    frames(1);
    control = engine().find("WeaponControl")->getComponent<WeaponControl>();
  }
  // Weapons out of hand are inactive, so the lookup has to reach inactive objects too.
  GameObject& weapon(int i) { return *engine().findAny("w" + std::to_string(i)); }
  Animator& animator(int i) { return *weapon(i).getComponent<Animator>(); }
  // The release gets no frame of its own here: callers step the engine before the next press, so
  // that it counts as a new one.
  void pressTab() {
    engine().service<InputService>().setKey(SDL_SCANCODE_TAB, true);
    frames(1);
    engine().service<InputService>().setKey(SDL_SCANCODE_TAB, false);
  }
  bool shown(int i) { return weapon(i).activeSelf(); }

  WeaponControl* control = nullptr;
};

TEST_F(WeaponControlTest, OnlyTheWeaponAtCurIsShownAtTheStart) {
  EXPECT_FALSE(shown(0));
  EXPECT_FALSE(shown(1));
  EXPECT_TRUE(shown(2));
}

TEST_F(WeaponControlTest, TabLowersTheWeaponForHalfASecondThenRaisesTheNextWrappingToTheFirst) {
  seconds(1);  // past the first raise
  pressTab();
  EXPECT_EQ(animator(2).nextStateName(), "Lower");
  // 0.4 s stops short of the switch, and the further 0.12 s passes the 0.5 s mark; cur and the
  // shown weapon change together.
  seconds(0.4);
  EXPECT_TRUE(shown(2));
  EXPECT_FALSE(shown(0));
  EXPECT_EQ(control->cur, 2);
  seconds(0.12);
  EXPECT_EQ(control->cur, 0);
  EXPECT_FALSE(shown(2));
  EXPECT_TRUE(shown(0));
  EXPECT_EQ(animator(0).currentStateName(), "Raise");
  EXPECT_FALSE(animator(0).isInTransition());
}

// At the first check the first press is about 0.55 s old and the second 0.35 s, so one switch is
// through: 2 wraps to 0. After 0.2 s more the second press has had its half second too and moves 0
// on to 1.
TEST_F(WeaponControlTest, ATabDuringASwitchStartsASecondOneAlongside) {
  pressTab();
  seconds(0.2);
  pressTab();
  seconds(0.35);
  EXPECT_EQ(control->cur, 0);
  seconds(0.2);
  EXPECT_EQ(control->cur, 1);
  EXPECT_TRUE(shown(1));
  EXPECT_FALSE(shown(0));
  EXPECT_FALSE(shown(2));
}

TEST_F(WeaponControlTest, ACurOutsideTheListIsAContentErrorNamingIt) {
  try {
    // With a single weapon the one valid index is 0, so 1 is the first value past the end.
    loadScene(R"({"objects": [{"id": "a", "name": "a"},
      {"name": "c", "components": [{"type": "WeaponControl", "weapons": ["a"], "cur": 1}]}]})");
    FAIL() << "loaded";
  } catch (const std::exception& error) {
    EXPECT_NE(std::string(error.what()).find("/cur"), std::string::npos) << error.what();
  }
}

}  // namespace
}  // namespace sl::testing
