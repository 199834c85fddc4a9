/*
 * Checks how fingers become buttons, stick, look and wheel on the on-screen controls, and when
 * those controls are active at all. A finger's role is settled by where it lands and kept until it
 * lifts, so the tests place a finger, move it elsewhere and read the result through TouchInput.
 * Motion is measured per frame, which makes it matter whether two changes share a frame or have
 * one each. The later tests cover what switches the controls and the mouse capture on and off:
 * play mode, the time scale, forced visibility and the last device used.
 */
#include <gtest/gtest.h>

#include "platform/engine/Time.h"
#include "platform/input/InputModule.h"
#include "platform/input/InputService.h"
#include "platform/input/PlayInput.h"
#include "platform/input/TouchInput.h"
#include "testing/EngineFixture.h"

namespace sl::testing {
namespace {

// The default 1280 x 720 screen: Fire sits at (1100, 220) with radius 90, the stick's zone is
// the lower left below (512, 432), and the rest of the screen looks.
class TouchControlsTest : public EngineTest {
protected:
  // With automatic visibility the buttons take fingers just in play mode, so without this call the
  // tests below would find no controls.
  TouchControlsTest() {
    registerInputModule();
    input().setPlaying(true);
  }
  InputService& input() { return engine().service<InputService>(); }

  // Gives each change a frame of its own. Tests that need two changes in one frame call touch
  // directly and then run the frame.
  void finger(std::int64_t id, glm::vec2 at, TouchChange change) {
    input().touch(id, at, change);
    frames(1);
  }
};

TEST_F(TouchControlsTest, AFingerHoldsTheButtonItLandsOnUntilItLifts) {
  struct Case {
    const char* button;
    glm::vec2 at;
  };
  for (Case c : {Case{"Fire", {1100, 220}}, Case{"Zoom", {920, 300}}, Case{"Reload", {1170, 420}},
                 Case{"Crouch", {910, 120}}, Case{"Jump", {1180, 80}}, Case{"Lean Left", {980, 560}},
                 Case{"Lean Right", {1095, 560}}, Case{"Switch Weapon", {720, 90}}}) {
    SCOPED_TRACE(c.button);
    finger(1, c.at, TouchChange::Down);
    EXPECT_TRUE(TouchInput::buttonDown(c.button));
    // 300 pixels is well past Fire's radius of 90, so the button is held by the finger that landed
    // on it, not by the finger's present position.
    finger(1, c.at + glm::vec2(300, 0), TouchChange::Move);  // sliding off keeps it held
    EXPECT_TRUE(TouchInput::button(c.button));
    EXPECT_FALSE(TouchInput::buttonDown(c.button));
    finger(1, c.at + glm::vec2(300, 0), TouchChange::Up);
    EXPECT_TRUE(TouchInput::buttonUp(c.button));
    EXPECT_FALSE(TouchInput::button(c.button));
  }
}

TEST_F(TouchControlsTest, ATapWithinOneFrameIsOnePress) {
  // Both changes come before the frame runs. The press must still be seen, with its down and up in
  // that same frame, and be gone in the next.
  input().touch(1, {920, 300}, TouchChange::Down);
  input().touch(1, {920, 300}, TouchChange::Up);
  frames(1);
  EXPECT_TRUE(TouchInput::buttonDown("Zoom"));
  EXPECT_TRUE(TouchInput::buttonUp("Zoom"));
  frames(1);
  EXPECT_FALSE(TouchInput::buttonDown("Zoom"));
}

TEST_F(TouchControlsTest, TheStickMovesFromWhereTheThumbLandsAndReachesOneAtItsRadius) {
  // The stick's centre is wherever the thumb lands, here (300, 250), so landing alone reads zero.
  finger(2, {300, 250}, TouchChange::Down);
  EXPECT_FLOAT_EQ(TouchInput::axis("Horizontal"), 0.f);
  struct Step {
    glm::vec2 at;
    float horizontal, vertical;
  };
  // Offsets are divided by the radius of 90: 45 right gives 0.5 and 90 down gives -1. The third
  // step is 300 right and is held at 1. The last is (100, 100), about 141 long, so its length is
  // cut to 1, leaving 0.707 on each axis; clamping each axis by itself would give (1, 1).
  for (Step s : {Step{{345, 250}, 0.5f, 0.f}, Step{{300, 160}, 0.f, -1.f}, Step{{600, 250}, 1.f, 0.f},
                 Step{{400, 350}, 0.70710677f, 0.70710677f}}) {
    finger(2, s.at, TouchChange::Move);
    EXPECT_NEAR(TouchInput::axis("Horizontal"), s.horizontal, 1e-5f) << s.at.x << "," << s.at.y;
    EXPECT_NEAR(TouchInput::axis("Vertical"), s.vertical, 1e-5f) << s.at.x << "," << s.at.y;
  }
  finger(2, {400, 350}, TouchChange::Up);
  EXPECT_FLOAT_EQ(TouchInput::axis("Horizontal"), 0.f);
  EXPECT_FLOAT_EQ(TouchInput::axis("Vertical"), 0.f);
}

TEST_F(TouchControlsTest, DraggingTheLookAreaOrTheFireButtonLooksForThatFrame) {
  finger(3, {800, 600}, TouchChange::Down);
  finger(3, {830, 590}, TouchChange::Move);
  // The look axes are the finger's movement in pixels for this frame: 830 - 800 = 30 and 590 - 600
  // = -10.
  EXPECT_FLOAT_EQ(TouchInput::axis("Mouse X"), 30.f);
  EXPECT_FLOAT_EQ(TouchInput::axis("Mouse Y"), -10.f);
  frames(1);
  EXPECT_FLOAT_EQ(TouchInput::axis("Mouse X"), 0.f) << "no motion, no look";
  EXPECT_FALSE(TouchInput::button("Fire"));

  // Finger 3 still rests on the look area. A finger on Fire looks as well as fires, and the two
  // together are not taken for a pinch.
  finger(4, {1100, 220}, TouchChange::Down);
  finger(4, {1080, 230}, TouchChange::Move);
  EXPECT_TRUE(TouchInput::button("Fire"));
  EXPECT_FLOAT_EQ(TouchInput::axis("Mouse X"), -20.f);
  EXPECT_FLOAT_EQ(TouchInput::axis("Mouse Y"), 10.f);
}

TEST_F(TouchControlsTest, TwoFingersOnTheLookAreaPinchTheWheelInsteadOfLooking) {
  finger(1, {700, 500}, TouchChange::Down);
  finger(2, {900, 500}, TouchChange::Down);
  // Both fingers move before the frame runs, so their gap goes from 200 to 280 in one step. The 80
  // pixels give 0.2, or 0.1 for every 40 pixels.
  input().touch(1, {660, 500}, TouchChange::Move);
  input().touch(2, {940, 500}, TouchChange::Move);
  frames(1);
  EXPECT_FLOAT_EQ(TouchInput::axis("Mouse Scroll Wheel"), 0.2f) << "spread by 80 pixels: two notches up";
  EXPECT_FLOAT_EQ(TouchInput::axis("Mouse X"), 0.f);
  // The gap shrinks from 280 to 820 - 660 = 160, and -120 pixels give -0.3.
  finger(2, {820, 500}, TouchChange::Move);
  EXPECT_FLOAT_EQ(TouchInput::axis("Mouse Scroll Wheel"), -0.3f);
  frames(1);
  EXPECT_FLOAT_EQ(TouchInput::axis("Mouse Scroll Wheel"), 0.f) << "no motion, no scroll";
  finger(2, {820, 500}, TouchChange::Up);
  // Finger 1 was last at x = 660, so looking resumes from there with 690 - 660 = 30 and without a
  // jump from the pinch.
  finger(1, {690, 480}, TouchChange::Move);
  EXPECT_FLOAT_EQ(TouchInput::axis("Mouse X"), 30.f) << "the finger left looks again";
  EXPECT_FLOAT_EQ(TouchInput::axis("Mouse Scroll Wheel"), 0.f);
}

TEST_F(TouchControlsTest, ALookDragThatCrossesAButtonDoesNotPressIt) {
  // The finger lands 300 pixels from Fire's centre, outside its radius, so it is a look finger for
  // good and all 300 pixels turn the view.
  finger(3, {800, 220}, TouchChange::Down);
  finger(3, {1100, 220}, TouchChange::Move);
  EXPECT_FALSE(TouchInput::button("Fire"));
  EXPECT_FLOAT_EQ(TouchInput::axis("Mouse X"), 300.f);
}

TEST_F(TouchControlsTest, FingersOnUiWidgetsAreLeftToTheUi) {
  // Heights count from the bottom of the screen, so y above 400 is the upper part.
  input().setPointerBlocker([](glm::vec2 p) { return p.y > 400.f; });  // a button bar along the top
  finger(5, {1170, 420}, TouchChange::Down);                           // Reload, under the bar
  finger(5, {1190, 440}, TouchChange::Move);
  EXPECT_FALSE(TouchInput::button("Reload"));
  EXPECT_FLOAT_EQ(TouchInput::axis("Mouse X"), 0.f);
}

TEST_F(TouchControlsTest, ShownWhilePlayingByTouchOrWhenForced) {
  using V = TouchControls::Visibility;
  struct Case {
    const char* what;
    bool playing;
    float timeScale;
    V visibility;
    bool fires;
  };
  // In automatic mode the controls need both play mode and running time; Always and Never override
  // that. What is shown and what takes a finger must agree in each case.
  const Case cases[] = {
      {"playing", true, 1.f, V::Auto, true},
      {"in a menu", false, 1.f, V::Auto, false},
      {"paused", true, 0.f, V::Auto, false},
      {"forced on in a menu", false, 1.f, V::Always, true},
      {"forced off while playing", true, 1.f, V::Never, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    input().setPlaying(c.playing);
    Time::setTimeScale(c.timeScale);
    input().touchControls().setVisibility(c.visibility);
    finger(1, {1100, 220}, TouchChange::Down);
    EXPECT_EQ(input().touchControlsShown(), c.fires);
    EXPECT_EQ(TouchInput::button("Fire"), c.fires);
    // The finger lifts before the next case, since a button is pressed by a finger landing on it.
    finger(1, {1100, 220}, TouchChange::Up);
  }
}

TEST_F(TouchControlsTest, PausingLetsGoOfAHeldButtonAndTheStick) {
  finger(1, {1100, 220}, TouchChange::Down);
  finger(2, {300, 250}, TouchChange::Down);
  finger(2, {390, 250}, TouchChange::Move);
  ASSERT_TRUE(TouchInput::button("Fire"));
  // Neither finger lifts. The release comes from the controls going away, so Fire reports its up
  // and the stick, which stood at its full 90 pixels, returns to zero.
  Time::setTimeScale(0.f);
  frames(1);
  EXPECT_TRUE(TouchInput::buttonUp("Fire"));
  EXPECT_FLOAT_EQ(TouchInput::axis("Horizontal"), 0.f);
}

TEST_F(TouchControlsTest, TheLayoutScalesWithTheScreen) {
  input().setScreenSize({2560, 1440});
  frames(1);
  // The screen is twice the default size. Fire stays 1280 - 1100 = 180 from the right and 220 from
  // the bottom, both doubled, which puts it at (2200, 440).
  finger(1, {2560 - 2 * 180, 2 * 220}, TouchChange::Down);
  EXPECT_TRUE(TouchInput::buttonDown("Fire"));
  finger(1, {2560 - 2 * 180, 2 * 220}, TouchChange::Up);
  finger(2, {400, 400}, TouchChange::Down);
  // 90 pixels out of a doubled radius of 180 make 0.5.
  finger(2, {490, 400}, TouchChange::Move);
  EXPECT_NEAR(TouchInput::axis("Horizontal"), 0.5f, 1e-5f) << "the stick's radius doubles too";
}

TEST_F(TouchControlsTest, TheMouseIsCapturedOnlyForLookingWithAMouse) {
  struct Case {
    const char* what;
    std::function<void(InputService&)> arrange;
    bool captured;
  };
  const Case cases[] = {
      {"playing", [](InputService&) {}, true},
      {"in a menu", [](InputService& in) { in.setPlaying(false); }, false},
      {"paused", [](InputService&) { Time::setTimeScale(0.f); }, false},
      {"playing by touch",
       [](InputService& in) {
         in.touch(1, {800, 600}, TouchChange::Down);
       },
       false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    c.arrange(input());
    frames(1);
    EXPECT_EQ(input().mouseCaptured(), c.captured);
    // The cases share one service, so play mode and time are put back here; otherwise a menu or a
    // pause would keep the next case from capturing the mouse.
    input().setPlaying(true);
    Time::setTimeScale(1.f);
    input().releaseAll();
    input().setKey(SDL_SCANCODE_W, true);  // back to the desktop
    input().setKey(SDL_SCANCODE_W, false);
    frames(1);
  }
}

TEST_F(TouchControlsTest, APlayInputInTheSceneTurnsPlayModeOnWhileItIsThere) {
  // The fixture turned play mode on, so it goes off first, or the check below would pass without
  // the component.
  input().setPlaying(false);
  loadScene(R"({"objects": [{"name": "Player", "components": [{"type": "PlayInput"}]}]})");
  frames(1);
  EXPECT_TRUE(input().playing());
  EXPECT_TRUE(input().mouseCaptured());
  // Loading another scene takes the component away, and that alone must end play mode and free the
  // mouse.
  loadScene(R"({"objects": [{"name": "Menu"}]})", "Menu");
  frames(1);
  EXPECT_FALSE(input().playing());
  EXPECT_FALSE(input().mouseCaptured());
}

}  // namespace
}  // namespace sl::testing
