/*
 * Plays pointer and touch input into a small UI scene and checks which widget reacts. Input goes
 * in as console commands, and a frame has to run before its effect is looked at, so the helpers
 * send one command and step the engine once. The fixture's listeners write the names of clicked
 * buttons into a shared list, which the tests compare or clear between phases. Tests that load
 * buttons of their own collect clicks in a local list instead. Others put their questions straight
 * to the UI service or the input service, some of them without a frame in between.
 */
#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "UiFixture.h"
#include "platform/input/InputService.h"
#include "platform/input/TouchInput.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Slider.h"
#include "platform/ui/UiImage.h"
#include "platform/ui/UiService.h"

namespace sl::testing {
namespace {

// On the default 1280 x 720 screen: "Left" covers x 100-300 and "Right" x 250-450, both y 300-400,
// so they overlap on x 250-300 where "Right" (the later sibling) lies on top. "Cover" is an image
// over x 400-500; "Track" a slider over x 600-1000, y 100-140.
constexpr const char* kScene = R"({"objects": [
  {"name": "Canvas", "components": [{"type": "Canvas"}], "children": [
    {"name": "Left", "components": [{"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [0, 0],
      "pivot": [0, 0], "anchoredPosition": [100, 300], "sizeDelta": [200, 100]}, {"type": "Button"}]},
    {"name": "Right", "components": [{"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [0, 0],
      "pivot": [0, 0], "anchoredPosition": [250, 300], "sizeDelta": [200, 100]}, {"type": "Button"}]},
    {"name": "Cover", "components": [{"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [0, 0],
      "pivot": [0, 0], "anchoredPosition": [400, 300], "sizeDelta": [100, 100]}, {"type": "UiImage"}]},
    {"name": "Track", "components": [{"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [0, 0],
      "pivot": [0, 0], "anchoredPosition": [600, 100], "sizeDelta": [400, 40]},
      {"type": "Slider", "minValue": 0, "maxValue": 8, "wholeNumbers": true}]}]}]})";

// Positions are in screen units with y counted from the bottom, as the scene anchors its widgets
// to the bottom-left corner.
class PointerTest : public UiTest {
protected:
  void SetUp() override {
    loadScene(kScene);
    // `name` is captured by value: it points to a string literal, so it stays valid after the loop
    // variable is gone.
    for (const char* name : {"Left", "Right"})
      get<Button>(name).onClick.addListener([this, name] { clicks.push_back(name); });
  }
  InputService& input() { return engine().service<InputService>(); }
  // Moves the pointer and runs a frame; `button` "down", "up" or "" to leave it.
  void pointer(float x, float y, const std::string& button = "") {
    // With no button the word is left out entirely, so a held button stays held and the call is a
    // drag; otherwise the line reads like "pointer 150.000000 350.000000 down".
    run("pointer " + std::to_string(x) + " " + std::to_string(y) + (button.empty() ? "" : " " + button));
    // The frame puts a press and its release into different frames; a test that wants both in one
    // frame has to call run() itself.
    frames(1);
  }
  void touch(int id, float x, float y, const char* change) {
    run("touch " + std::to_string(id) + " " + std::to_string(x) + " " + std::to_string(y) + " " + change);
    frames(1);
  }
  // Button names in the order they were clicked. It keeps growing during a test, so clear it
  // before a phase that is checked on its own.
  std::vector<std::string> clicks;
};

TEST_F(PointerTest, AClickNeedsPressAndReleaseOverTheSameButton) {
  pointer(150, 350, "down");
  pointer(150, 350, "up");
  EXPECT_EQ(clicks, (std::vector<std::string>{"Left"}));

  // Three gestures that must each add nothing: from Left to empty screen, from empty screen to
  // Left, and from Left to x 350, which only Right covers. They share one check, so a failure
  // shows the name that slipped in but not the gesture.
  clicks.clear();
  pointer(150, 350, "down");
  pointer(700, 600);
  pointer(700, 600, "up");  // dragged off before letting go
  pointer(700, 600, "down");
  pointer(150, 350);
  pointer(150, 350, "up");  // pressed elsewhere first
  pointer(150, 350, "down");
  pointer(350, 350, "up");  // let go over another button
  EXPECT_TRUE(clicks.empty());
}

TEST_F(PointerTest, ThePressAndReleaseOfOneInstantClick) {
  // Both commands arrive before the single frame runs, so the button is already up again when the
  // engine steps. The click must still count, and only once.
  run("pointer 150 350 down");
  run("pointer 150 350 up");
  frames(1);
  EXPECT_EQ(clicks, (std::vector<std::string>{"Left"}));
}

TEST_F(PointerTest, TheTopmostWidgetTakesThePointer) {
  // x 275 is inside both buttons, so the result depends on sibling order alone.
  pointer(275, 350, "down");
  pointer(275, 350, "up");
  EXPECT_EQ(clicks, (std::vector<std::string>{"Right"}));

  // An image lies over the right button's end: it stops clicks only when it blocks the pointer.
  clicks.clear();
  // x 425 is inside Right and Cover. The first click passes through the image and gives the one
  // "Right" expected below; the second, with blocking on, must add nothing.
  pointer(425, 350, "down");
  pointer(425, 350, "up");
  get<UiImage>("Cover").blocksPointer = true;
  pointer(425, 350, "down");
  pointer(425, 350, "up");
  EXPECT_EQ(clicks, (std::vector<std::string>{"Right"}));

  // A greyed-out button on top still swallows the press; a disabled one lets it through.
  clicks.clear();
  // The two clicks tell the states apart. While Right is only not interactable, neither button may
  // report, so the single "Left" has to come from the second click, after Right is disabled.
  get<Button>("Right").interactable = false;
  pointer(275, 350, "down");
  pointer(275, 350, "up");
  get<Button>("Right").setEnabled(false);
  pointer(275, 350, "down");
  pointer(275, 350, "up");
  EXPECT_EQ(clicks, (std::vector<std::string>{"Left"}));
}

TEST_F(PointerTest, AHigherCanvasLiesOnTopWhateverItsPlaceInTheScene) {
  // Dialog stands first in the file, so by scene order Hud would cover it; only its sort order of
  // 5 puts Ok on top. Both buttons lie under the screen centre, where the clicks go.
  loadScene(R"({"objects": [
    {"name": "Dialog", "components": [{"type": "Canvas", "sortOrder": 5}], "children": [
      {"name": "Ok", "components": [{"type": "Button"}]}]},
    {"name": "Hud", "components": [{"type": "Canvas"}], "children": [
      {"name": "Fire", "components": [{"type": "Button"}]}]}]})");
  std::vector<std::string> seen;
  for (const char* name : {"Ok", "Fire"})
    get<Button>(name).onClick.addListener([&seen, name] { seen.push_back(name); });
  pointer(640, 360, "down");
  pointer(640, 360, "up");
  EXPECT_EQ(seen, (std::vector<std::string>{"Ok"}));
}

TEST_F(PointerTest, OfEqualCanvasesTheLaterMadeLiesOnTopEvenAfterTheOtherIsReenabled) {
  loadScene(R"({"objects": [
    {"name": "First", "components": [{"type": "Canvas"}], "children": [{"name": "A", "components": [{"type": "Button"}]}]},
    {"name": "Second", "components": [{"type": "Canvas"}], "children": [{"name": "B", "components": [{"type": "Button"}]}]}]})");
  std::vector<std::string> seen;
  for (const char* name : {"A", "B"}) get<Button>(name).onClick.addListener([&seen, name] { seen.push_back(name); });
  // Switching First off and on would move it to the end of any list ordered by enabling. The first
  // click must still reach B; the second, with Second disabled, reaches A and so proves that A was
  // there underneath.
  get<Canvas>("First").setEnabled(false);
  get<Canvas>("First").setEnabled(true);
  pointer(640, 360, "down");
  pointer(640, 360, "up");
  get<Canvas>("Second").setEnabled(false);
  pointer(640, 360, "down");
  pointer(640, 360, "up");
  EXPECT_EQ(seen, (std::vector<std::string>{"B", "A"}));
}

// The hit test keeps its widget list between frames; every kind of change to the scene must
// still reach it. Each step changes one thing, then asks what lies at a point.
TEST_F(PointerTest, TheHitTestFollowsEveryChangeOfTheWidgets) {
  UiService& ui = engine().service<UiService>();
  // Turns a miss into the text "(none)", so that a step can expect an empty spot like any other
  // name.
  auto hitName = [&](float x, float y) {
    GameObject* hit = ui.hitAt({x, y});
    return hit ? hit->name() : std::string("(none)");
  };
  // Both canvases are made before the steps begin, so the first step already checks that empty
  // canvases take no hits.
  GameObject* top = GameObject::create("Top");
  top->addComponent<Canvas>()->sortOrder = 5;
  GameObject* lower = GameObject::create("Lower");
  lower->addComponent<Canvas>();
  // The steps build on each other: each starts from the scene the earlier ones left, so moving or
  // removing one changes what the later ones should expect. Right's end at x 275 gives "(none)",
  // for instance, because Left sits under a canvas disabled before.
  struct Step {
    const char* change;
    std::function<void()> act;
    glm::vec2 at;
    const char* expected;
  };
  const Step steps[] = {
      {"as loaded", [] {}, {275, 350}, "Right"},
      {"deactivated", [&] { object("Canvas/Right").setActive(false); }, {275, 350}, "Left"},
      {"activated again", [&] { object("Canvas/Right").setActive(true); }, {275, 350}, "Right"},
      {"a button added", [&] { object("Canvas/Cover").addComponent<Button>(); }, {425, 350}, "Cover"},
      {"that button destroyed",
       [&] { engine().destroy(object("Canvas/Cover").getComponent<Button>()); },
       {425, 350},
       "Right"},
      {"moved under a higher canvas",
       [&] { object("Canvas/Left").transform().setParent(&top->transform(), false); },
       {275, 350},
       "Left"},
      {"that canvas's order lowered", [&] { top->getComponent<Canvas>()->sortOrder = -1; }, {275, 350}, "Right"},
      {"a canvas put inside another",
       [&] { top->transform().setParent(&lower->transform(), false); },
       {150, 350},
       "Left"},
      {"the outer canvas disabled", [&] { lower->getComponent<Canvas>()->setEnabled(false); }, {150, 350}, "(none)"},
      {"a disabled image destroyed",
       [&] {
         object("Canvas/Cover").getComponent<UiImage>()->setEnabled(false);
         // Asking here, with the image disabled but still alive, lets the hit test take in that
         // state before the image is destroyed.
         ui.hitAt({0, 0});
         engine().destroy(object("Canvas/Cover").getComponent<UiImage>());
       },
       {425, 350},
       "Right"},
      {"destroyed at the frame's end",
       [&] {
         engine().destroy(&object("Canvas/Right"));
         // This frame carries out the destruction, so even the check called "at once" comes after
         // the object is gone.
         frames(1);
       },
       {275, 350},
       "(none)"},
  };
  // Each step is checked twice: straight after the change, when a list kept from before would give
  // the old answer, and after a frame, when the engine's own update must not have undone it.
  for (const Step& step : steps) {
    step.act();
    EXPECT_EQ(hitName(step.at.x, step.at.y), step.expected) << step.change << ", at once";
    frames(1);
    EXPECT_EQ(hitName(step.at.x, step.at.y), step.expected) << step.change << ", a frame later";
  }
}

TEST_F(PointerTest, ButtonsLookPressedAndHighlightedUnderThePointer) {
  UiService& ui = engine().service<UiService>();
  const Button& left = get<Button>("Left");
  pointer(700, 600);
  EXPECT_EQ(ui.lookOf(left), WidgetLook::Normal);
  pointer(150, 350);
  EXPECT_EQ(ui.lookOf(left), WidgetLook::Highlighted);
  pointer(150, 350, "down");
  EXPECT_EQ(ui.lookOf(left), WidgetLook::Pressed);
  // The button is still held here, so leaving the widget must drop the pressed look without
  // waiting for the release.
  pointer(700, 600);
  EXPECT_EQ(ui.lookOf(left), WidgetLook::Normal);
  pointer(700, 600, "up");
  // No frame runs before the check: the look has to follow `interactable` directly.
  get<Button>("Left").interactable = false;
  EXPECT_EQ(ui.lookOf(left), WidgetLook::Disabled);
}

TEST_F(PointerTest, FingersClickButtonsWhileOthersHoldElsewhere) {
  // Finger 1 is never lifted, so the later fingers must be followed by their own ids. Finger 3
  // lands where Right is on top and slides away, leaving finger 2's tap as the only click.
  touch(1, 700, 600, "down");  // a thumb resting on the look area
  touch(2, 150, 350, "down");
  touch(2, 150, 350, "up");
  touch(3, 275, 350, "down");
  touch(3, 700, 650, "move");
  touch(3, 700, 650, "up");  // slid off: no click
  EXPECT_EQ(clicks, (std::vector<std::string>{"Left"}));
}

TEST_F(PointerTest, DraggingMovesTheSliderAndStaysWithItOffTheTrack) {
  Slider& slider = get<Slider>("Track");
  std::vector<float> seen;
  slider.onValueChanged.addListener([&](float v) { seen.push_back(v); });
  pointer(700, 120, "down");  // a quarter along: 2 of 8
  pointer(810, 500);          // 52.5 % along, far above the track: rounds to 4
  pointer(1200, 500);         // past the end
  pointer(1200, 500, "up");
  // x 600 is the track's left end, so a drag still running would add a 0 to the list. The release
  // before it adds nothing either, as the value is already 8.
  pointer(600, 500);  // no longer dragging
  EXPECT_EQ(seen, (std::vector<float>{2, 4, 8}));

  // The slider stands at 8 from the drag, so reading 0 shows that a tap at the left end sets the
  // value by itself.
  touch(1, 600, 120, "down");
  touch(1, 600, 120, "up");
  EXPECT_FLOAT_EQ(slider.value(), 0);
}

TEST_F(PointerTest, AButtonMayCloseItsOwnWindowWhenClicked) {
  // This listener joins the one from SetUp and destroys the canvas, and with it the clicked
  // button, while the click is still being delivered. The second click finds no button, so the
  // list holds one "Left".
  get<Button>("Left").onClick.addListener([this] { engine().destroy(&object("Canvas")); });
  pointer(150, 350, "down");
  pointer(150, 350, "up");
  pointer(150, 350, "down");
  pointer(150, 350, "up");
  EXPECT_EQ(clicks, (std::vector<std::string>{"Left"}));
  EXPECT_EQ(Console::tryResolve(engine(), "Left"), nullptr);
}

TEST_F(PointerTest, PressesTakenByTheUiNeitherPickNorFire) {
  GameObject& world = *engine().createObject("Crate");
  // The picker returns the crate for every position, so a null result over Left can only mean that
  // the UI kept the press.
  input().setPicker([&](glm::vec2, glm::ivec2) { return &world; });
  pointer(150, 350, "down");
  EXPECT_EQ(input().pointerPressedOn(), nullptr);
  EXPECT_FALSE(TouchInput::button("Fire"));
  pointer(150, 350, "up");
  // No widget covers this point, so the same press now reaches both the picker and the "Fire"
  // touch button.
  pointer(700, 600, "down");
  EXPECT_EQ(input().pointerPressedOn(), &world);
  EXPECT_TRUE(TouchInput::button("Fire"));
}

// The text size slider's own drag would move the track under the pointer as the layout grows.
TEST_F(PointerTest, ATextScaleSetDuringADragWaitsForTheRelease) {
  UiService& ui = engine().service<UiService>();
  // Pressing on the track starts a slider drag, which holds the new scale back through the next
  // move; it takes effect with the release.
  pointer(700, 120, "down");
  ui.setTextScale(1.5f);
  pointer(800, 120);
  EXPECT_FLOAT_EQ(ui.textScale(), 1.f) << "the track stays where the finger found it";
  pointer(800, 120, "up");
  EXPECT_FLOAT_EQ(ui.textScale(), 1.5f);
  ui.setTextScale(0.75f);
  EXPECT_FLOAT_EQ(ui.textScale(), 0.75f) << "with nothing pressed it applies at once";
}

}  // namespace
}  // namespace sl::testing
