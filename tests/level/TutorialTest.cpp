/*
 * Checks a tutorial that types its messages into a label one character at a time while the
 * player's controls are hidden. A test loads a scene from JSON, lets frames or seconds pass,
 * presses next or skip, and then reads the label text and which objects are active. Progress is
 * kept outside any one manager, so it outlives a scene load; several tests load the scene twice to
 * see that. Waits are chosen against the typing rate, because a press during typing completes the
 * message instead of moving on.
 */
#include "level/TutorialManager.h"

#include <gtest/gtest.h>

#include "level/TutorialEnd.h"
#include "level/TutorialRegistration.h"
#include "platform/engine/Template.h"
#include "platform/engine/Time.h"
#include "platform/input/InputService.h"
#include "platform/ui/Button.h"
#include "platform/ui/UiRegistration.h"
#include "testing/EngineFixture.h"

namespace sl::testing {
namespace {

class TutorialTest : public EngineTest {
protected:
  TutorialTest() {
    registerUiComponents();
    registerTutorialAndLevelList();
  }

  // A controls panel and a tutorial with these messages (a JSON array of strings).
  void loadTutorial(const std::string& messages) {
    Json dialogues = Json::array();
    // Only msg is filled in, so these messages read the same with mouse or touch.
    for (const Json& m : Json::parse(messages)) dialogues.push_back({{"msg", m}});
    loadScene(R"({"objects": [
        {"id": "controls", "name": "winControls"},
        {"id": "panel", "name": "Panel", "children": [{"id": "msg", "name": "txtMsg", "components": [{"type": "Text"}]}]},
        {"id": "tutorial", "name": "TutorialManager", "components": [
          {"type": "TutorialManager", "txtMsg": "msg", "winControls": "controls",
           "tutorials": [{"name": "panel", "obj": "panel"}], "dialogues": )" +
              dialogues.dump() + R"(},
          {"type": "TutorialEnd", "manager": "tutorial"}]}]})");
  }
  TutorialManager& tutorial() { return *engine().findAny("TutorialManager")->getComponent<TutorialManager>(); }
  std::string shown() { return engine().findAny("txtMsg")->getComponent<Text>()->text; }
  // False also when a parent is inactive. The lookup has to reach hidden objects, since tests ask
  // about those.
  bool active(const char* name) { return engine().findAny(name)->activeInHierarchy(); }
};

TEST_F(TutorialTest, FirstMessageOnStartThenOnePerClickAndNothingAfterTheLast) {
  loadTutorial(R"(["one", "two", "three"])");
  frames(1);
  EXPECT_FALSE(active("winControls"));
  seconds(1);
  EXPECT_EQ(shown(), "one");
  for (const char* next : {"two", "three"}) {
    tutorial().OnButtonClick();
    seconds(1);
    EXPECT_EQ(shown(), next);
  }
  EXPECT_TRUE(active("Panel"));
  tutorial().OnButtonClick();  // after the last message: nothing more to type
  frames(1);
  EXPECT_EQ(shown(), "three");
  // The index counts messages begun: 1 while the first shows, 3 at "three", and the press past the
  // end makes it 4.
  EXPECT_EQ(TutorialManager::currIndex(), 4);
}

struct TypingCase {
  const char* name;
  // Scales game time against the seconds the test lets pass: 0.5 s at half speed is 0.25 s of
  // typing.
  float timeScale;
  double after;  // seconds since the click
  const char* shown;
};

class TypingTest : public TutorialTest, public ::testing::WithParamInterface<TypingCase> {};

// A message is typed a character per 0.05 s of game time, the first at once.
TEST_P(TypingTest, TwentyCharactersPerSecondOfGameTime) {
  loadTutorial(R"(["0123456789"])");
  Time::setTimeScale(GetParam().timeScale);
  frames(1);
  seconds(GetParam().after);
  EXPECT_EQ(shown(), GetParam().shown);
}

// The text has one character plus one per full 0.05 s of game time, up to ten: 0.25 s gives 1 + 5
// = 6, and 0.45 s gives 1 + 9 = 10. Frozen still shows the first, which needs no wait.
INSTANTIATE_TEST_SUITE_P(, TypingTest,
                         ::testing::Values(TypingCase{"AtOnce", 1.f, 0.0, "0"},
                                           TypingCase{"FiveWaitsLater", 1.f, 0.25, "012345"},
                                           TypingCase{"CompleteAfterNineWaits", 1.f, 0.45, "0123456789"},
                                           TypingCase{"HalfSpeed", 0.5f, 0.5, "012345"},
                                           TypingCase{"Frozen", 0.f, 2.0, "0"}),
                         [](const auto& row) { return std::string(row.param.name); });

TEST_F(TutorialTest, FrozenTypingContinuesWhenTimeRuns) {
  loadTutorial(R"(["0123456789"])");
  frames(1);
  // Two waits give three characters; the seven left take 0.35 s once time runs, and the frozen
  // second counts for nothing.
  seconds(0.1);
  EXPECT_EQ(shown(), "012");
  Time::setTimeScale(0.f);
  seconds(1);
  EXPECT_EQ(shown(), "012");
  Time::setTimeScale(1.f);
  seconds(0.35);
  EXPECT_EQ(shown(), "0123456789");
}

// Typing the next message over one still being typed would mix the two.
TEST_F(TutorialTest, NextWhileTypingShowsThatMessageWholeAndTheNextPressMovesOn) {
  loadTutorial(R"(["abc", "XYZWV", "last"])");
  frames(1);
  seconds(0.05);
  EXPECT_EQ(shown(), "ab");
  // The press lands with "c" still to come, so it completes the message and leaves the index at 1.
  tutorial().OnButtonClick();
  EXPECT_EQ(shown(), "abc");
  EXPECT_EQ(TutorialManager::currIndex(), 1);
  seconds(1);
  EXPECT_EQ(shown(), "abc");
  tutorial().OnButtonClick();
  // One frame starts the second message, so that the next press falls within its typing.
  frames(1);
  tutorial().OnButtonClick();
  EXPECT_EQ(shown(), "XYZWV");
  seconds(1);
  EXPECT_EQ(shown(), "XYZWV");
  // Once a message shows whole, a press goes straight on, even before the typing's last wait.
  tutorial().OnButtonClick();
  seconds(0.2);
  EXPECT_EQ(shown(), "last");
}

TEST_F(TutorialTest, MessagesSpeakOfTheInputInUse) {
  loadScene(R"({"objects": [
      {"id": "msg", "name": "txtMsg", "components": [{"type": "Text"}]},
      {"name": "TutorialManager", "components": [{"type": "TutorialManager", "txtMsg": "msg", "dialogues": [
        {"msg": "Drag to look", "desktopMsg": "Move the mouse to look"}, {"msg": "Tap to fire"},
        {"msg": "Pinch to zoom", "desktopMsg": "Scroll to zoom"}]}]}]})");
  frames(1);
  // The 22 characters take 21 waits, 1.05 s; after one second the text would still be short and
  // the press would complete it instead of moving on.
  seconds(2);
  EXPECT_EQ(shown(), "Move the mouse to look");
  tutorial().OnButtonClick();
  seconds(2);
  EXPECT_EQ(shown(), "Tap to fire");  // no desktop wording: the one message serves both
  engine().service<InputService>().touch(1, {10.f, 10.f}, TouchChange::Down);
  frames(1);
  ASSERT_TRUE(engine().service<InputService>().touchInUse());
  tutorial().OnButtonClick();
  seconds(2);
  EXPECT_EQ(shown(), "Pinch to zoom");
}

// In UTF-8 the accented letter takes two bytes and the arrow three, so typing byte by byte would
// show broken characters between waits.
TEST_F(TutorialTest, CharactersOfSeveralBytesAreTypedWhole) {
  loadTutorial(R"(["é→x"])");
  frames(1);
  EXPECT_EQ(shown(), "é");
  seconds(0.05);
  EXPECT_EQ(shown(), "é→");
}

TEST_F(TutorialTest, SceneLoadedAgainContinuesAfterTheLastMessageShown) {
  loadTutorial(R"(["one", "two", "three"])");
  seconds(1);
  tutorial().OnButtonClick();
  seconds(1);
  EXPECT_EQ(shown(), "two");
  // The index stood at 2 after "two", and the fresh manager goes on from there to the third
  // message.
  loadTutorial(R"(["one", "two", "three"])");
  frames(1);
  seconds(1);
  EXPECT_EQ(shown(), "three");
}

TEST_F(TutorialTest, ControlsHandlerHidesEveryTutorialObject) {
  loadTutorial(R"(["one"])");
  frames(1);
  tutorial().ControlsHandler();
  EXPECT_FALSE(active("Panel"));
  EXPECT_FALSE(active("winControls"));  // bringing the controls back is not its job
}

TEST_F(TutorialTest, NextAfterTheLastMessageEndsTheTutorialAndBringsTheControlsBack) {
  loadTutorial(R"(["one", "two"])");
  seconds(0.5);
  tutorial().OnButtonClick();
  seconds(0.5);
  EXPECT_TRUE(active("Panel"));
  EXPECT_FALSE(active("winControls"));
  tutorial().OnButtonClick();
  frames(1);
  EXPECT_FALSE(active("Panel"));
  EXPECT_TRUE(active("winControls"));

  // A later visit in the same run has nothing to show and keeps the controls.
  loadTutorial(R"(["one", "two"])");
  frames(1);
  EXPECT_FALSE(active("Panel"));
  EXPECT_TRUE(active("winControls"));
}

TEST_F(TutorialTest, SkipEndsTheTutorialForTheRestOfTheRun) {
  loadTutorial(R"(["one", "two", "three"])");
  frames(1);
  // Finish works even during the first message's typing, and its effect is checked without a frame
  // in between.
  engine().findAny("TutorialManager")->getComponent<TutorialEnd>()->Finish();
  EXPECT_FALSE(active("Panel"));
  EXPECT_TRUE(active("winControls"));
  loadTutorial(R"(["one", "two", "three"])");
  seconds(1);
  EXPECT_FALSE(active("Panel"));
  EXPECT_EQ(shown(), "");
}

// The shipped template's next button is bound to the tutorial in the file itself.
TEST_F(TutorialTest, ShippedTemplateTypesItsMessagesThroughItsNextButton) {
  // The scene adds only winControls to the template's manager; label, messages and buttons come
  // from the template.
  loadScene(R"({"objects": [{"id": "controls", "name": "winControls"},
      {"template": "TutorialManager", "components": [{"type": "TutorialManager", "winControls": "controls"}]}]})");
  frames(1);
  // Ten seconds cover 200 waits, enough for a message of up to 201 characters.
  seconds(10);
  const auto& dialogues = tutorial().dialogues;
  ASSERT_GE(dialogues.size(), 2u);
  EXPECT_EQ(shown(), dialogues[0].forInput());
  EXPECT_FALSE(active("winControls"));
  ASSERT_TRUE(engine().findAny("btnNext")->getComponent<Button>()->click());
  seconds(10);
  EXPECT_EQ(shown(), dialogues[1].forInput());
  ASSERT_TRUE(engine().findAny("btnSkip")->getComponent<Button>()->click());
  frames(1);
  EXPECT_FALSE(active("Panel"));
  EXPECT_TRUE(active("winControls"));
}

}  // namespace
}  // namespace sl::testing
