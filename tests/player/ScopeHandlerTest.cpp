/*
 * Plays the sniper scope through button taps, slider moves and reloads, and checks the overlay,
 * the weapon camera and the zoom slider together. The usual path is an input, then one frame in
 * which the handler reacts, then the checks. Two static flags carry the state: toggleZoom tells
 * whether the scope is open now, and temp is a copy taken when Zoom toggles it, which HideScope
 * and ShowScope go by. Leaving the scope also resets the slider, so tests move it off its reset
 * value beforehand.
 */
#include "platform/fps/WeaponProbe.h"
#include "player/ScopeHandler.h"

#include <gtest/gtest.h>

#include "ViewRig.h"
#include "platform/fps/PlayerControls.h"
#include "platform/input/InputService.h"
#include "platform/ui/Text.h"

namespace sl::testing {
namespace {

class ScopeHandlerTest : public ViewRigTest {
protected:
  // The wait lets the weapon finish coming up, so a test's first Zoom press is not mixed up with
  // the raising.
  void SetUp() override {
    loadViewRig();
    waitUntilRaised();
  }
  bool overlayShown() { return object("scopeImage").activeSelf(); }
};

// Overlay and weapon camera are opposites: while the scope image is shown the weapon is not drawn
// by its camera, and closing the scope swaps them back.
TEST_F(ScopeHandlerTest, ZoomTurnsTheScopeOnAndOff) {
  tap("Zoom");
  frames(1);
  EXPECT_TRUE(ScopeHandler::toggleZoom());
  EXPECT_TRUE(ScopeHandler::temp());
  EXPECT_TRUE(overlayShown());
  EXPECT_FALSE(weaponCamera->enabled());
  EXPECT_TRUE(player->aiming) << "the framework aims on the same press";

  // Moved off 40 first, so that the value after closing can only come from the reset.
  slider->setValue(20.f);
  frames(1);
  tap("Zoom");
  frames(1);
  EXPECT_FALSE(ScopeHandler::toggleZoom());
  EXPECT_FALSE(ScopeHandler::temp());
  EXPECT_FALSE(overlayShown());
  EXPECT_TRUE(weaponCamera->enabled());
  // 100 lies outside the designer's 40..10: its nearest end, the widest view.
  EXPECT_FLOAT_EQ(slider->value(), 40.f);
}

// Held to aim, the scope opens with the press and closes with the release, in step with the aim.
TEST_F(ScopeHandlerTest, HeldToAimTheScopeLastsWhileZoomIsHeld) {
  player->getComponent<PlayerControls>()->holdToZoom = true;
  VirtualInput& buttons = engine().service<InputService>().virtualInput();
  buttons.press("Zoom", InputService::kConsoleHolder);
  // More than one frame, to show that the scope stays open while the button is down and not just
  // on the frame of the press.
  frames(3);
  EXPECT_TRUE(ScopeHandler::toggleZoom());
  EXPECT_TRUE(overlayShown());
  EXPECT_TRUE(player->aiming);
  buttons.release("Zoom", InputService::kConsoleHolder);
  frames(1);
  EXPECT_FALSE(ScopeHandler::toggleZoom());
  EXPECT_FALSE(overlayShown());
  EXPECT_FALSE(player->aiming);
  // A tap opens it for its one frame and closes it with its release.
  tap("Zoom");
  // One frame for the press and one for the release.
  frames(2);
  EXPECT_FALSE(ScopeHandler::toggleZoom());
  EXPECT_FALSE(player->aiming);
}

TEST_F(ScopeHandlerTest, ZoomOnAWeaponWithoutAScopeChangesNothingHere) {
  inventory->SelectWeapon(1);
  // Gives the weapon change time to finish. The assertion after it makes sure the press reaches
  // the weapon without a scope, and not the scoped one on its way out.
  seconds(1.0);
  ASSERT_EQ(inventory->currentWeapon.get(), object("plain").getComponent<Weapon>());
  tap("Zoom");
  frames(2);
  EXPECT_FALSE(ScopeHandler::toggleZoom());
  EXPECT_FALSE(overlayShown());
  EXPECT_TRUE(weaponCamera->enabled());
}

TEST_F(ScopeHandlerTest, AReloadWhileScopedClosesItAndResetsTheSliderInTheSameFrame) {
  tap("Zoom");
  frames(1);
  slider->setValue(15.f);
  // Leaves the magazine room for a reload; the assertion confirms that one really began.
  WeaponProbe(*scoped).roundsInMagazine() = 1;
  ASSERT_TRUE(scoped->startReload());
  frames(1);
  EXPECT_FALSE(ScopeHandler::toggleZoom());
  EXPECT_TRUE(ScopeHandler::temp()) << "only a toggle copies it";
  EXPECT_FALSE(overlayShown());
  EXPECT_TRUE(weaponCamera->enabled());
  EXPECT_FLOAT_EQ(slider->value(), 40.f);
  EXPECT_FLOAT_EQ(scoped->handling.zoomFieldOfView, 40.f);

  seconds(1.2);
  ASSERT_FALSE(scoped->reloading());
  // The reload left toggleZoom false, so a single press opens the scope again, even though temp
  // was still true.
  tap("Zoom");
  frames(1);
  EXPECT_TRUE(ScopeHandler::toggleZoom());
  EXPECT_TRUE(overlayShown());
}

// A range that holds 100 and the values around it, so a reset to any other value shows.
TEST_F(ScopeHandlerTest, EveryWayOutOfTheScopeResetsTheSliderTo100) {
  enum class Way { SecondPress, Reload, FlightEndsUnscoped };
  const std::pair<Way, const char*> ways[] = {{Way::SecondPress, "a second press of Zoom"},
                                              {Way::Reload, "a reload"},
                                              {Way::FlightEndsUnscoped, "the end of a bullet flight unscoped"}};
  slider->minValue = 5.f;
  slider->maxValue = 150.f;
  for (const auto& [way, name] : ways) {
    SCOPED_TRACE(name);
    seconds(1.5);  // any reload of the case before is over
    // Zoom is a toggle, so a scope left open by the case before would turn the next press into a
    // close.
    ASSERT_FALSE(ScopeHandler::toggleZoom());
    tap("Zoom");
    frames(1);
    ASSERT_TRUE(ScopeHandler::toggleZoom());
    slider->setValue(20.f);
    frames(1);
    switch (way) {
      case Way::SecondPress:
        tap("Zoom");
        frames(1);
        break;
      case Way::Reload:
        WeaponProbe(*scoped).roundsInMagazine() = 1;
        ASSERT_TRUE(scoped->startReload());
        frames(1);
        break;
      case Way::FlightEndsUnscoped:
        tap("Zoom");
        frames(1);
        // The second press has already reset the slider, so it is moved away again. ShowScope is
        // then called with temp false and no frame in between, which leaves that call alone to
        // bring back 100.
        slider->setValue(20.f);
        scope->ShowScope();
        break;
    }
    EXPECT_FLOAT_EQ(slider->value(), 100.f);
  }
}

TEST_F(ScopeHandlerTest, TheSliderSetsTheZoomedViewEvenUnscoped) {
  ASSERT_FALSE(ScopeHandler::toggleZoom());
  slider->setValue(12.f);
  frames(1);
  EXPECT_FLOAT_EQ(scoped->handling.zoomFieldOfView, 12.f);
  // The framework's next aim goes to it.
  player->aiming = true;
  // The camera eases towards the weapon's zoomed view, so it gets time to arrive and is compared
  // within 0.1 degrees.
  seconds(2.0);
  EXPECT_NEAR(object("mainCam").getComponent<Camera>()->fieldOfView, 12.f, 0.1f);
}

// A wheel step multiplies the magnification by 1.15 instead of adding degrees. From a 30 degree
// view, tan 30 / tan 15 = 2.15, two steps give about 2.85, and one step back about 2.48.
TEST_F(ScopeHandlerTest, TheWheelZoomsOnlyWhileScopedByASteadyFactorAndTheMagnificationIsShown) {
  InputService& input = engine().service<InputService>();
  slider->setValue(30.f);
  input.scroll(1);
  frames(1);
  EXPECT_FLOAT_EQ(slider->value(), 30.f) << "unscoped, the wheel is not the scope's";

  tap("Zoom");
  frames(1);
  const float before = ScopeHandler::magnification(slider->value(), 60.f);
  input.scroll(2);
  frames(1);
  EXPECT_NEAR(ScopeHandler::magnification(slider->value(), 60.f) / before, 1.15f * 1.15f, 1e-3f);
  input.scroll(-1);
  frames(1);
  EXPECT_NEAR(ScopeHandler::magnification(slider->value(), 60.f) / before, 1.15f, 1e-3f);
  input.scroll(100);
  frames(1);
  EXPECT_FLOAT_EQ(slider->value(), 10.f) << "no further than the range";
  // tan 30 / tan 5 = 6.6.
  EXPECT_EQ(object("txtMagnification").getComponent<Text>()->text, "6.6x");
}

// The card states the scope in magnifications; whatever field of view the player set, the label
// at each end of the slider reads the card's figures.
TEST_F(ScopeHandlerTest, TheSlidersEndsGiveTheStatedMagnificationsAtAnyFieldOfView) {
  PlayerLook* look = object("rig").getComponent<PlayerLook>();
  const Text* label = object("txtMagnification").getComponent<Text>();
  scope->magnificationMin = 3.f;
  scope->magnificationMax = 10.f;
  for (float normal : {60.f, 80.f}) {
    SCOPED_TRACE(normal);
    look->normalFieldOfView = normal;
    // A frame must pass before the slider is pushed, because its range depends on the normal view.
    // For 3x the zoomed view is about 21.8 degrees at 60 but 31.3 at 80.
    frames(1);
    // 170 and 0.1 lie beyond any range used here, so the slider stops at its widest and then its
    // narrowest end. The wide end is the weak magnification.
    slider->setValue(170.f);
    frames(1);
    EXPECT_EQ(label->text, "3.0x");
    slider->setValue(0.1f);
    frames(1);
    EXPECT_EQ(label->text, "10.0x");
  }
}

// No second Zoom press is made here: changing the weapon alone must close the scope and end the
// aim.
TEST_F(ScopeHandlerTest, PuttingTheWeaponAwayTakesItsScopeAndItsAim) {
  tap("Zoom");
  frames(1);
  ASSERT_TRUE(overlayShown());
  inventory->SelectWeapon(1);
  seconds(1.0);
  EXPECT_FALSE(ScopeHandler::toggleZoom());
  EXPECT_FALSE(overlayShown());
  EXPECT_TRUE(weaponCamera->enabled());
  EXPECT_FALSE(player->aiming);
}

TEST_F(ScopeHandlerTest, HideAndShowGoByTheCopyTakenAtTheToggle) {
  tap("Zoom");
  frames(1);
  // HideScope takes the overlay away but leaves temp true, so ShowScope knows to bring it back.
  scope->HideScope();
  EXPECT_FALSE(overlayShown());
  scope->ShowScope();
  EXPECT_TRUE(overlayShown());

  tap("Zoom");
  frames(1);
  slider->setValue(20.f);
  // Switched off by hand, because the second press has already turned it on. Only the two calls
  // can enable it again, and with temp false they also keep the overlay hidden and reset the
  // slider.
  weaponCamera->setEnabled(false);
  scope->HideScope();
  scope->ShowScope();
  EXPECT_FALSE(overlayShown());
  EXPECT_TRUE(weaponCamera->enabled());
  EXPECT_FLOAT_EQ(slider->value(), 40.f);
}

}  // namespace
}  // namespace sl::testing
