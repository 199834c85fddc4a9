/*
 * Checks what the game reads for a named button or axis when keys, the mouse, the wheel, a console
 * or raw SDL events feed it. The first tests write a button's state as one letter per frame and
 * compare whole strings, so a missing or doubled press shows at once. The others separate the
 * device's own state from what the game gets: clicks on UI, input while a window holds the
 * pointer, and mouse events made from touches still reach the device readings but must not fire or
 * look.
 */
#include <functional>
#include <string>

#include "platform/input/InputService.h"
#include "platform/input/TouchInput.h"
#include "testing/EngineFixture.h"

namespace sl::testing {
namespace {

class VirtualButtonTest : public EngineTest {
protected:
  InputService& input() { return engine().service<InputService>(); }

  // One letter per frame: D down (and held), H held, U up, B down and up in one frame, . idle.
  std::string run(const std::string& button, int count, std::function<void(int frame)> between = {}) {
    std::string out;
    for (int i = 0; i < count; ++i) {
      // Runs before the frame, so a change fed at frame i shows in letter i.
      if (between) between(i);
      frames(1);
      const bool down = TouchInput::buttonDown(button), held = TouchInput::button(button),
                 up = TouchInput::buttonUp(button);
      // The order of the tests matters: a press also counts as held in its first frame, so H comes
      // after D, and B has to be tried before either edge alone.
      out += down && up ? 'B' : down ? 'D' : up ? 'U' : held ? 'H' : '.';
    }
    return out;
  }
};

// feed is called before each of the six frames with the frame's number, and expected holds one
// letter for each.
struct PressCase {
  const char* what;
  const char* button;
  std::function<void(InputService&, int frame)> feed;
  const char* expected;
};

TEST_F(VirtualButtonTest, IsDownInExactlyOneFramePerPress) {
  // Names who is pressing, so that several sources can hold one button and each lets go of its own
  // hold.
  const InputHolder console = InputService::kConsoleHolder;
  const PressCase cases[] = {
      {"a console tap", "Zoom",
       [&](InputService& in, int f) {
         if (f == 1) in.virtualInput().tap("Zoom", console);
       },
       ".DU..."},
      {"two taps in a row", "Zoom",
       [&](InputService& in, int f) {
         // The first tap's release and the second tap's press meet in frame 2, hence B; the second
         // release follows in frame 3.
         if (f == 1 || f == 2) in.virtualInput().tap("Zoom", console);
       },
       ".DBU.."},
      {"hold then release", "Fire",
       [&](InputService& in, int f) {
         if (f == 1) in.virtualInput().press("Fire", console);
         if (f == 4) in.virtualInput().release("Fire", console);
       },
       ".DHHU."},
      {"the right mouse button", "Zoom",
       [](InputService& in, int f) {
         if (f == 1) in.setMouseButton(1, true);
         if (f == 3) in.setMouseButton(1, false);
       },
       ".DHU.."},
      {"the R key", "Reload",
       [](InputService& in, int f) {
         if (f == 2) in.setKey(SDL_SCANCODE_R, true);
         if (f == 3) in.setKey(SDL_SCANCODE_R, false);
       },
       "..DU.."},
      {"press and release between two frames", "Jump",
       [](InputService& in, int f) {
         // A device's press and release before the same frame give both edges in it, unlike a
         // console tap, whose release comes one frame later.
         if (f == 1) {
           in.setKey(SDL_SCANCODE_SPACE, true);
           in.setKey(SDL_SCANCODE_SPACE, false);
         }
       },
       ".B...."},
      {"a second holder while held", "Fire",
       [&](InputService& in, int f) {
         // The mouse holds from frame 1 to 3 and the console from 2 to 4. The second hold makes no
         // new D, and the button goes up just when the last holder lets go.
         if (f == 1) in.setMouseButton(0, true);
         if (f == 2) in.virtualInput().press("Fire", console);
         if (f == 3) in.setMouseButton(0, false);
         if (f == 4) in.virtualInput().release("Fire", console);
       },
       ".DHHU."},
      {"a release with no press", "Crouch",
       [&](InputService& in, int f) {
         if (f == 1) in.virtualInput().release("Crouch", console);
       },
       "......"},
  };
  for (const PressCase& c : cases) {
    EXPECT_EQ(run(c.button, 6, [&](int f) { c.feed(input(), f); }), c.expected) << c.what;
    // Drops what a case may still hold; the idle frames then let the resulting releases pass
    // before the next case starts.
    input().releaseAll();
    frames(2);
  }
}

TEST_F(VirtualButtonTest, KeyRepeatsFromTheWindowDoNotPressAgain) {
  SDL_Event event{};
  event.type = SDL_KEYDOWN;
  event.key.keysym.scancode = SDL_SCANCODE_C;
  std::string seen = run("Crouch", 4, [&](int f) {
    // The first event is the real press and the next two are repeats. Frame 3 gets no event and
    // still reads H, since no key-up has come.
    event.key.repeat = f > 0;
    if (f < 3) input().handleEvent(event);
  });
  EXPECT_EQ(seen, "DHHH");
}

TEST_F(VirtualButtonTest, PressesOverUiControlsDoNotFireOrPick) {
  GameObject* target = GameObject::create("Target");
  // Returns the target for any point, so a null pick below comes from the blocker or from the
  // press being over.
  input().setPicker([&](glm::vec2, glm::ivec2) { return target; });
  input().setPointerBlocker([](glm::vec2 p) { return p.x < 100.f; });

  input().setPointer({50, 50});
  input().setMouseButton(0, true);
  frames(1);
  EXPECT_TRUE(input().mouseButtonDown(0));
  EXPECT_FALSE(TouchInput::button("Fire"));
  EXPECT_EQ(input().pointerPressedOn(), nullptr);
  input().setMouseButton(0, false);

  input().setPointer({300, 50});
  input().setMouseButton(0, true);
  frames(1);
  EXPECT_TRUE(TouchInput::buttonDown("Fire"));
  EXPECT_EQ(input().pointerPressedOn(), target);
  frames(1);
  EXPECT_EQ(input().pointerPressedOn(), nullptr) << "only in the frame of the press";
}

// A panel over a running level frees the pointer for its buttons: reaching them neither turns
// the view nor fires, beside them as on them; a console's or the bot's look still counts.
TEST_F(VirtualButtonTest, WhileAWindowHoldsThePointerItsMotionAndClicksAreTheWindows) {
  input().windowOpened();
  input().moveMouse({40, 10});
  input().setPointer({300, 50});
  input().setMouseButton(0, true);
  // Two sources feed the same axis: the mouse's 40 is withheld while the window is open and the
  // console's 5 comes through.
  input().virtualInput().setAxis("Mouse X", InputService::kConsoleHolder, 5.f);
  frames(1);
  EXPECT_FLOAT_EQ(input().axisRaw("Mouse X"), 40.f) << "the device still reports it";
  EXPECT_FLOAT_EQ(TouchInput::axis("Mouse X"), 5.f);
  EXPECT_FLOAT_EQ(TouchInput::axis("Mouse Y"), 0.f);
  EXPECT_FALSE(TouchInput::button("Fire"));
  // No pointer blocker is set here; the open window alone makes the click count as one on UI.
  EXPECT_TRUE(input().mouseButtonOnUi(0));
  // Both are undone before the window closes, so the 40 and the new press below come from the
  // mouse alone.
  input().setMouseButton(0, false);
  input().virtualInput().setAxis("Mouse X", InputService::kConsoleHolder, 0.f);

  input().windowClosed();
  input().moveMouse({40, 10});
  input().setMouseButton(0, true);
  frames(1);
  EXPECT_FLOAT_EQ(TouchInput::axis("Mouse X"), 40.f);
  EXPECT_TRUE(TouchInput::buttonDown("Fire"));
}

TEST_F(VirtualButtonTest, MouseButtonsMadeFromTouchesMoveThePointerButDoNotFire) {
  SDL_Event event{};
  event.type = SDL_MOUSEBUTTONDOWN;
  event.button.button = SDL_BUTTON_LEFT;
  // This id marks a mouse event that SDL made from a touch. It is what keeps the click from
  // firing.
  event.button.which = SDL_TOUCH_MOUSEID;
  event.button.x = 10;
  event.button.y = 700;
  input().handleEvent(event);
  frames(1);
  EXPECT_TRUE(input().mouseButtonDown(0));
  EXPECT_FALSE(TouchInput::button("Fire"));
  EXPECT_EQ(input().pointer(), glm::vec2(10, 20)) << "y counts from the bottom of the 720-pixel screen";
}

TEST_F(VirtualButtonTest, MouseMotionMadeFromTouchesMovesThePointerButDoesNotLook) {
  SDL_Event event{};
  event.type = SDL_MOUSEMOTION;
  event.motion.x = 300;
  event.motion.y = 200;
  event.motion.xrel = 40;
  event.motion.yrel = 10;
  // The same motion is sent as one made from a touch and then as mouse 0. Both put the pointer at
  // 720 - 200 = 520 from the bottom; just the real mouse turns the view, and its 10 pixels
  // downwards read as -10.
  for (Uint32 which : {Uint32(SDL_TOUCH_MOUSEID), Uint32(0)}) {
    event.motion.which = which;
    input().handleEvent(event);
    frames(1);
    EXPECT_EQ(input().pointer(), glm::vec2(300, 520));
    EXPECT_FLOAT_EQ(TouchInput::axis("Mouse X"), which == 0 ? 40.f : 0.f) << "from mouse " << which;
    EXPECT_FLOAT_EQ(TouchInput::axis("Mouse Y"), which == 0 ? -10.f : 0.f) << "from mouse " << which;
  }
}

TEST_F(VirtualButtonTest, TheWheelCountsFractionsOfANotch) {
  SDL_Event event{};
  event.type = SDL_MOUSEWHEEL;
  event.wheel.y = 0;
  // The whole-notch field is 0 here, so reading it instead would lose this half notch. With 0.1
  // per notch the two events give 0.05 - 0.1 = -0.05.
  event.wheel.preciseY = 0.5f;
  input().handleEvent(event);
  event.wheel.direction = SDL_MOUSEWHEEL_FLIPPED;
  event.wheel.y = 1;
  event.wheel.preciseY = 1.f;
  input().handleEvent(event);
  frames(1);
  EXPECT_FLOAT_EQ(TouchInput::axis("Mouse Scroll Wheel"), -0.05f) << "half a notch up, a flipped notch down";
}

}  // namespace
}  // namespace sl::testing
