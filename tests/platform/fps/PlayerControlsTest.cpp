/*
 * Presses the buttons and axes of the desktop mapping and reads what PlayerControls makes of them
 * a frame or more later. For aiming, crouching and lying prone it reads the player and the body,
 * which act on those controls. Whether aim, crouch and lean last while held or from press to press
 * is set by three fields, which the tests change directly. The rig is loaded in the fixture's
 * constructor, so every test can start pressing at once.
 */
#include "platform/fps/PlayerControls.h"

#include <functional>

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
    // A second frame with the button still down tells the two kinds apart: the press has to be
    // over, the hold has to go on.
    frames(1);
    if (c.pressed) {
      EXPECT_FALSE(controls->*c.pressed);
    }
    if (c.held) {
      EXPECT_TRUE(controls->*c.held);
    }
    // Without the release, this button would still be down during the rows that follow.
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
  // Both axes at 1 make a vector of length 1.414; scaled back to length 1, each part is 1 / 1.414
  // = 0.70711.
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
  // Takes effect at once, before the next frame, and has to last: the axis and the button stay
  // down through the two frames below.
  controls->freeze();
  EXPECT_FLOAT_EQ(controls->moveY, 0.f);
  EXPECT_FALSE(controls->fireHeld);
  frames(2);
  EXPECT_FLOAT_EQ(controls->moveY, 0.f);
  EXPECT_FALSE(controls->fireHeld);
}

// Each of aim, crouch and lean, as hold and as toggle: the state after a press held a while, its
// release, a second press and its release. The shipped choices (aim and crouch toggle, lean
// hold) are those the game had before there was a choice.
TEST_F(PlayerControlsTest, AimCrouchAndLeanLastWhileHeldOrFromPressToPress) {
  struct Case {
    const char* button;
    bool PlayerControls::*hold;
    bool holds;
    // A function, because the state to watch lives in a different object from row to row: the
    // player, the body or the controls.
    std::function<bool()> on;
    bool expected[4];
  } cases[] = {
      {"Zoom", &PlayerControls::holdToZoom, false, [this] { return player->aiming; }, {true, true, false, false}},
      {"Zoom", &PlayerControls::holdToZoom, true, [this] { return player->aiming; }, {true, false, true, false}},
      {"Crouch", &PlayerControls::holdToCrouch, false, [this] { return body->crouched(); }, {true, true, false, false}},
      {"Crouch", &PlayerControls::holdToCrouch, true, [this] { return body->crouched(); }, {true, false, true, false}},
      {"Lean Left",
       &PlayerControls::holdToLean,
       true,
       [this] { return controls->leanLeftHeld; },
       {true, false, true, false}},
      {"Lean Left",
       &PlayerControls::holdToLean,
       false,
       [this] { return controls->leanLeftHeld; },
       {true, true, false, false}},
  };
  // A fresh object that no test has touched, so these are the defaults themselves.
  const PlayerControls shipped;
  EXPECT_FALSE(shipped.holdToZoom);
  EXPECT_FALSE(shipped.holdToCrouch);
  EXPECT_TRUE(shipped.holdToLean);
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.button) + (c.holds ? " held" : " toggled"));
    controls->*c.hold = c.holds;
    bool seen[4];
    for (int press = 0; press < 2; ++press) {
      hold(c.button);
      frames(6);  // well short of the half second that lies prone
      // The first press fills entries 0 and 1, the second 2 and 3. A toggle gives on, on, off,
      // off; a hold gives on, off, on, off.
      seen[press * 2] = c.on();
      release(c.button);
      frames(2);
      seen[press * 2 + 1] = c.on();
    }
    for (int i = 0; i < 4; ++i) EXPECT_EQ(seen[i], c.expected[i]) << "step " << i;
    // Puts the shipped choice back for the next row. Every row also ends with its state off, so
    // none begins with a lean or a crouch left over from the one before.
    controls->*c.hold = PlayerControls().*c.hold;
  }
}

TEST_F(PlayerControlsTest, AToggledLeanGoesOverToTheOtherSideOnItsPress) {
  controls->holdToLean = false;
  tap("Lean Left");
  frames(2);
  EXPECT_TRUE(controls->leanLeftHeld);
  // One press has to do both things, end the left lean and begin the right, with no second press
  // of the left button.
  tap("Lean Right");
  frames(2);
  EXPECT_FALSE(controls->leanLeftHeld);
  EXPECT_TRUE(controls->leanRightHeld);
  // A toggled lean has no button held down whose release would end it, so freezing has to clear it
  // as well.
  controls->freeze();
  EXPECT_FALSE(controls->leanRightHeld);
}

// Held to aim, a reload drops the aim and the release must not bring it back.
TEST_F(PlayerControlsTest, AHeldAimThatAReloadEndedStaysDownUntilTheNextPress) {
  controls->holdToZoom = true;
  hold("Zoom");
  frames(2);
  ASSERT_TRUE(player->aiming);
  aimAndBob->reloading = true;
  frames(1);
  aimAndBob->reloading = false;
  EXPECT_FALSE(player->aiming);
  release("Zoom");
  frames(2);
  EXPECT_FALSE(player->aiming);
  hold("Zoom");
  frames(2);
  EXPECT_TRUE(player->aiming);
}

TEST_F(PlayerControlsTest, ACrouchHeldLongLiesProneAndItsReleaseStandsUp) {
  controls->holdToCrouch = true;
  hold("Crouch");
  // Taken from the body's own setting plus 0.1 s, so the press stays long enough if that setting
  // changes.
  seconds(body->stances.proneHoldSeconds + 0.1);
  EXPECT_TRUE(body->prone());
  release("Crouch");
  frames(2);
  // Both are checked because the release must go from prone straight to standing, without stopping
  // at a crouch.
  EXPECT_FALSE(body->prone());
  EXPECT_FALSE(body->crouched());
}

}  // namespace
}  // namespace sl::testing
