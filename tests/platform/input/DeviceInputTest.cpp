/*
 * Checks that raw device events and console commands turn into per-frame input state. Events are
 * fed to the InputService or typed as console lines, a frame is advanced, and the results are read
 * through Input, TouchInput or the touch list. Pressed and released flags hold for one frame,
 * while held keys and console axes last until changed.
 */
#include "platform/engine/Console.h"
#include "platform/input/Input.h"
#include "platform/input/InputModule.h"
#include "platform/input/InputService.h"
#include "platform/input/TouchInput.h"
#include "testing/EngineFixture.h"

#include <sstream>

namespace sl::testing {
namespace {

class DeviceInputTest : public EngineTest {
protected:
  DeviceInputTest() { registerInputModule(); }
  InputService& input() { return engine().service<InputService>(); }
  // The context is built anew for each line; what lasts between lines, such as a held key or a set
  // axis, is kept by the engine's services.
  void run(const std::string& line) {
    ConsoleContext context{engine(), [this](int n) { frames(n); }, kStep, out_};
    Console::execute(context, line);
  }
  std::ostringstream out_;
};

TEST_F(DeviceInputTest, KeysArePressedHeldAndReleasedInTheirFrames) {
  input().setKey(SDL_SCANCODE_TAB, true);
  frames(1);
  EXPECT_TRUE(Input::keyDown(SDL_SCANCODE_TAB));
  EXPECT_TRUE(Input::key(SDL_SCANCODE_TAB));
  frames(1);
  EXPECT_FALSE(Input::keyDown(SDL_SCANCODE_TAB));
  EXPECT_TRUE(Input::key(SDL_SCANCODE_TAB));
  input().setKey(SDL_SCANCODE_TAB, false);
  frames(1);
  EXPECT_TRUE(Input::keyUp(SDL_SCANCODE_TAB));
  EXPECT_FALSE(Input::key(SDL_SCANCODE_TAB));
}

struct AxisCase {
  std::vector<Key> held;
  float horizontal, vertical;
};

TEST_F(DeviceInputTest, RawAxesComeFromWasdAndTheArrowKeys) {
  // Opposite keys cancel out, and two keys for the same direction count once: S with Down gives
  // -1, not -2.
  const AxisCase cases[] = {
      {{}, 0, 0},
      {{SDL_SCANCODE_D}, 1, 0},
      {{SDL_SCANCODE_LEFT}, -1, 0},
      {{SDL_SCANCODE_A, SDL_SCANCODE_D}, 0, 0},
      {{SDL_SCANCODE_W, SDL_SCANCODE_RIGHT}, 1, 1},
      {{SDL_SCANCODE_S, SDL_SCANCODE_DOWN}, 0, -1},
  };
  for (const AxisCase& c : cases) {
    for (Key k : c.held) input().setKey(k, true);
    frames(1);
    EXPECT_EQ(Input::axisRaw("Horizontal"), c.horizontal) << c.held.size() << " keys";
    EXPECT_EQ(Input::axisRaw("Vertical"), c.vertical) << c.held.size() << " keys";
    EXPECT_EQ(TouchInput::axis("Horizontal"), c.horizontal) << "the virtual axis mirrors the keys";
    for (Key k : c.held) input().setKey(k, false);
    // This frame lets the releases take effect before the next case presses its own keys.
    frames(1);
  }
}

TEST_F(DeviceInputTest, TheWheelReadsForOneFrameAndConsoleAxesAddToIt) {
  input().scroll(2);
  frames(1);
  // One wheel step counts as 0.1, so a scroll of 2 reads 0.2.
  EXPECT_FLOAT_EQ(TouchInput::axis("Mouse Scroll Wheel"), 0.2f);
  frames(1);
  EXPECT_FLOAT_EQ(TouchInput::axis("Mouse Scroll Wheel"), 0.f);
  run("axis \"Mouse Scroll Wheel\" -0.5");
  input().scroll(1);
  frames(1);
  // The console's -0.5 and one wheel step of 0.1 add up to -0.4. Next frame the step is gone and
  // the console's share remains.
  EXPECT_FLOAT_EQ(TouchInput::axis("Mouse Scroll Wheel"), -0.4f);
  frames(1);
  EXPECT_FLOAT_EQ(TouchInput::axis("Mouse Scroll Wheel"), -0.5f) << "a console axis stays until changed";
}

TEST_F(DeviceInputTest, ConsoleDrivesKeysPointerAndVirtualButtons) {
  run("key \"Left Shift\" down");
  run("pointer 100 40 down");
  run("press Zoom");
  frames(1);
  EXPECT_TRUE(Input::key(SDL_SCANCODE_LSHIFT));
  // The virtual Sprint button follows the Left Shift key, with no press command of its own.
  EXPECT_TRUE(TouchInput::button("Sprint"));
  EXPECT_TRUE(Input::mouseButtonDown(0));
  EXPECT_EQ(Input::mousePosition(), glm::vec2(100, 40));
  EXPECT_TRUE(TouchInput::buttonDown("Zoom"));
  run("pointer 110 35");
  frames(1);
  // Mouse axes are the pointer's movement since the last frame: 110 - 100 = 10 and 35 - 40 = -5.
  EXPECT_FLOAT_EQ(Input::axisRaw("Mouse X"), 10.f);
  EXPECT_FLOAT_EQ(Input::axisRaw("Mouse Y"), -5.f);
  // press lasts a single frame: the button goes down in the first and comes up in the next with no
  // further command.
  EXPECT_TRUE(TouchInput::buttonUp("Zoom"));
  run("pointer 110 35 up");
  frames(1);
  EXPECT_TRUE(Input::mouseButtonUp(0));
  // Unknown keys and pointer actions throw instead of being ignored, so a mistyped line can't pass
  // unnoticed.
  EXPECT_THROW(run("key Nope down"), CommandError);
  EXPECT_THROW(run("pointer 1 2 sideways"), CommandError);
}

TEST_F(DeviceInputTest, TouchesBeginMoveAndEndInTheirFrames) {
  run("touch 7 100 100 down");
  frames(1);
  ASSERT_EQ(input().touches().size(), 1u);
  EXPECT_TRUE(input().touches()[0].began);
  EXPECT_TRUE(input().touchInUse());
  run("touch 7 130 90 move");
  frames(1);
  EXPECT_FALSE(input().touches()[0].began);
  // Delta is measured from the previous position: 130 - 100 = 30 and 90 - 100 = -10.
  EXPECT_EQ(input().touches()[0].delta, glm::vec2(30, -10));
  run("touch 7 130 90 up");
  frames(1);
  // A lifted finger stays listed for one more frame, marked as ended, so that code polling per
  // frame can see the release.
  ASSERT_EQ(input().touches().size(), 1u);
  EXPECT_TRUE(input().touches()[0].ended);
  frames(1);
  EXPECT_TRUE(input().touches().empty());
  input().setKey(SDL_SCANCODE_W, true);
  // No frame is advanced here: the key event itself switches the controls over at once.
  EXPECT_FALSE(input().touchInUse()) << "a key press hands the controls back to the desktop";
}

}  // namespace
}  // namespace sl::testing
