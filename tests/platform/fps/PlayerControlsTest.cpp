#include "platform/fps/PlayerControls.h"

#include <gtest/gtest.h>

#include "PlayerRig.h"

namespace sl::testing {
namespace {

class PlayerControlsTest : public PlayerRigTest {
protected:
  PlayerControlsTest() { loadRig(); }
};

TEST_F(PlayerControlsTest, EachButtonOfTheDesktopMappingReachesItsControl) {
  struct Case {
    const char* button;
    bool PlayerControls::*pressed;  // true in the press's frame only; none for held-only controls
    bool PlayerControls::*held;     // true while held; none for press-only controls
  } cases[] = {
      {"Fire", &PlayerControls::firePressed, &PlayerControls::fireHeld},
      {"Zoom", &PlayerControls::zoomPressed, nullptr},
      {"Reload", &PlayerControls::reloadPressed, nullptr},
      {"Crouch", &PlayerControls::crouchPressed, &PlayerControls::crouchHeld},
      {"Jump", &PlayerControls::jumpPressed, nullptr},
      {"Sprint", nullptr, &PlayerControls::sprintHeld},
      {"Lean Left", nullptr, &PlayerControls::leanLeftHeld},
      {"Lean Right", nullptr, &PlayerControls::leanRightHeld},
      {"Use", &PlayerControls::usePressed, nullptr},
      {"Melee", &PlayerControls::meleePressed, nullptr},
      {"Grenade", nullptr, &PlayerControls::grenadeHeld},
      {"Toggle Camera", &PlayerControls::toggleCameraPressed, &PlayerControls::toggleCameraHeld},
      {"Switch Weapon", &PlayerControls::switchWeaponPressed, nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.button);
    hold(c.button);
    frames(1);
    if (c.pressed) {
      EXPECT_TRUE(controls->*c.pressed);
    }
    if (c.held) {
      EXPECT_TRUE(controls->*c.held);
    }
    frames(1);
    if (c.pressed) {
      EXPECT_FALSE(controls->*c.pressed);
    }
    if (c.held) {
      EXPECT_TRUE(controls->*c.held);
    }
    release(c.button);
    frames(1);
    if (c.held) {
      EXPECT_FALSE(controls->*c.held);
    }
  }
}

TEST_F(PlayerControlsTest, MoveAxesAreClampedAndDiagonalsAreNoFaster) {
  setAxis("Horizontal", 1.f);
  setAxis("Vertical", 1.f);
  frames(1);
  EXPECT_NEAR(controls->moveX, 0.70711f, 1e-4f);
  EXPECT_NEAR(controls->moveY, 0.70711f, 1e-4f);
  setAxis("Horizontal", 0.f);
  setAxis("Vertical", -3.f);  // a stick and a key together
  frames(1);
  EXPECT_FLOAT_EQ(controls->moveY, -1.f);
}

TEST_F(PlayerControlsTest, FrozenControlsReadAsLetGo) {
  setAxis("Vertical", 1.f);
  hold("Fire");
  frames(1);
  controls->freeze();
  EXPECT_FLOAT_EQ(controls->moveY, 0.f);
  EXPECT_FALSE(controls->fireHeld);
  frames(2);
  EXPECT_FLOAT_EQ(controls->moveY, 0.f);
  EXPECT_FALSE(controls->fireHeld);
}

}  // namespace
}  // namespace sl::testing
