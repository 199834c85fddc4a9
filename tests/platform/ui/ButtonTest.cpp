/*
 * These tests load small JSON scenes in which a button's onClick holds calls bound to a Recorder
 * component, click the button, and compare the Recorder's list of calls with the expected text.
 * Clicks come from Button::click, from the "click" command or from pointer commands. Listeners
 * added in code can write to the same list, so one vector shows the order of bound calls and
 * listeners. The last group never clicks: it loads faulty bound calls and checks the error thrown.
 */
#include <functional>

#include <gtest/gtest.h>

#include "UiFixture.h"
#include "platform/engine/ContentError.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"

namespace sl::testing {
namespace {

// A button bound to Recorder.Star(4), inside a panel, inside a canvas.
constexpr const char* kScene = R"({"objects": [
  {"name": "Canvas", "components": [{"type": "Canvas"}], "children": [
    {"name": "Panel", "children": [
      {"name": "Btn", "components": [{"type": "RectTransform", "sizeDelta": [200, 80]},
        {"type": "Button", "onClick": [{"target": "rec", "component": "Recorder", "op": "Star", "arg": 4}]}]}]}]},
  {"name": "Recorder", "id": "rec", "components": [{"type": "Recorder"}]}]})";

// Each test starts with the scene loaded and one counting listener added, so a click that goes
// through adds "Star(4)" to calls and 1 to listened.
class ButtonTest : public UiTest {
protected:
  void SetUp() override {
    loadScene(kScene);
    get<Button>("Btn").onClick.addListener([this] { ++listened; });
  }
  // Returned by reference, so that listeners in the tests can append their own marks between the
  // recorded calls.
  std::vector<std::string>& calls() { return get<Recorder>("Recorder").calls; }
  int listened = 0;
};

// Loads no scene of its own; each test must call loadScene before it uses calls.
class BoundCallTest : public UiTest {
protected:
  std::vector<std::string>& calls() { return get<Recorder>("Recorder").calls; }
};

struct BlockedCase {
  const char* name;
  std::function<void(ButtonTest&)> block;
};

// ButtonTest already derives from gtest's Test, so the parameter comes through WithParamInterface.
// TestWithParam would bring in Test a second time.
class BlockedClickTest : public ButtonTest, public ::testing::WithParamInterface<BlockedCase> {};

// Tries all three ways to click against the same block, then checks once that none of them reached
// a listener or a bound call.
TEST_P(BlockedClickTest, RunsNoListenerAndNoBoundCall) {
  GetParam().block(*this);
  EXPECT_FALSE(get<Button>("Btn").click());
  run("click Btn");
  // The pointer on the button's centre (the middle of the default 1280 x 720 screen).
  run("pointer 640 360 down");
  // A frame runs between press and release, and another after the release, so the engine has
  // handled both before the checks.
  frames(1);
  run("pointer 640 360 up");
  frames(1);
  EXPECT_EQ(listened, 0);
  EXPECT_TRUE(calls().empty());
  EXPECT_NE(output().find("not interactive"), std::string::npos);
}

// The rows block at different levels: the button component, its object, the parent and the canvas.
// In the last two nothing on Btn itself changes, so the button has to take its ancestors into
// account.
INSTANTIATE_TEST_SUITE_P(
    Blocked, BlockedClickTest,
    ::testing::Values(
        BlockedCase{"NotInteractable", [](ButtonTest& test) { test.get<Button>("Btn").interactable = false; }},
        BlockedCase{"ButtonDisabled", [](ButtonTest& test) { test.get<Button>("Btn").setEnabled(false); }},
        BlockedCase{"ObjectInactive", [](ButtonTest& test) { test.object("Btn").setActive(false); }},
        BlockedCase{"ParentInactive", [](ButtonTest& test) { test.object("Panel").setActive(false); }},
        BlockedCase{"CanvasDisabled", [](ButtonTest& test) { test.get<Canvas>("Canvas").setEnabled(false); }}),
    [](const ::testing::TestParamInfo<BlockedCase>& row) { return row.param.name; });

TEST_F(ButtonTest, BoundCallsRunWithTheirArgumentBeforeListeners) {
  get<Button>("Btn").onClick.addListener([this] { calls().push_back("listener"); });
  run("click Btn");
  EXPECT_EQ(calls(), (std::vector<std::string>{"Star(4)", "listener"}));
  EXPECT_EQ(listened, 1);
}

// Listeners are not merged when equal: the same function added twice is called once for each time
// it was added.
TEST_F(ButtonTest, AListenerAddedTwiceRunsTwice) {
  std::function<void()> count = [this] { calls().push_back("counted"); };
  get<Button>("Btn").onClick.addListener(count);
  get<Button>("Btn").onClick.addListener(count);
  get<Button>("Btn").click();
  EXPECT_EQ(calls(), (std::vector<std::string>{"Star(4)", "counted", "counted"}));
}

TEST_F(ButtonTest, AListenerAddedDuringAClickRunsFromTheNextClick) {
  Button& button = get<Button>("Btn");
  // Adds to the listener list while that list is being run. The first click must not call the new
  // listener. The second click calls it once, and also adds another that would run from the third,
  // which is why "late" appears a single time at the end.
  button.onClick.addListener([&] { button.onClick.addListener([this] { calls().push_back("late"); }); });
  button.click();
  EXPECT_EQ(calls(), (std::vector<std::string>{"Star(4)"}));
  button.click();
  EXPECT_EQ(calls(), (std::vector<std::string>{"Star(4)", "Star(4)", "late"}));
}

// Covers a call with no argument, a number and a string, and shows that the calls run in the order
// of the JSON list.
TEST_F(BoundCallTest, PassesEveryKindOfArgument) {
  loadScene(R"({"objects": [
    {"name": "Btn", "components": [{"type": "Button", "onClick": [
      {"target": "rec", "component": "Recorder", "op": "Ping"},
      {"target": "rec", "component": "Recorder", "op": "Level", "arg": 0.25},
      {"target": "rec", "component": "Recorder", "op": "Say", "arg": "hello there"}]}]},
    {"name": "Recorder", "id": "rec", "components": [{"type": "Recorder"}]}]})");
  run("click Btn");
  EXPECT_EQ(calls(), (std::vector<std::string>{"Ping()", "Level(0.25)", "Say(hello there)"}));
}

TEST_F(BoundCallTest, ATargetThatIsGoneWarnsAndTheRestStillRun) {
  loadScene(R"({"objects": [
    {"name": "Btn", "components": [{"type": "Button", "onClick": [
      {"target": "doomed", "component": "Recorder", "op": "Ping"},
      {"target": "rec", "component": "Recorder", "op": "Star", "arg": 2}]}]},
    {"name": "Doomed", "id": "doomed", "components": [{"type": "Recorder"}]},
    {"name": "Recorder", "id": "rec", "components": [{"type": "Recorder"}]}]})");
  // The target exists while the scene loads, so its id resolves, and is gone by the click. The
  // first call then has nothing to call and logs a warning, while the second still records
  // "Star(2)".
  engine().destroy(&object("Doomed"));
  frames(1);
  run("click Btn");
  EXPECT_EQ(calls(), (std::vector<std::string>{"Star(2)"}));
  EXPECT_TRUE(log().contains("Btn: bound call Recorder.Ping() on (none) has no target to call"));
}

// call is pasted into the scene as it stands. message need only occur somewhere in the error text,
// so a row can stop before wording it does not fix, as "onClick/0/arg: expected " does.
struct BadCallCase {
  const char* name;
  const char* call;
  const char* message;
};

class BadBoundCallTest : public UiTest, public ::testing::WithParamInterface<BadCallCase> {};

TEST_P(BadBoundCallTest, NamesTheFieldAndTheProblem) {
  const std::string scene =
      std::string(R"({"objects": [{"name": "Btn", "components": [{"type": "Button", "onClick": [)") + GetParam().call +
      R"(]}]}, {"name": "R", "id": "rec", "components": [{"type": "Recorder"}]}]})";
  // Loading without an exception reaches FAIL, so a fault that is silently accepted also fails the
  // test.
  try {
    loadScene(scene);
    FAIL() << "loaded";
  } catch (const ContentError& error) {
    EXPECT_NE(std::string(error.what()).find(GetParam().message), std::string::npos) << error.what();
  }
}

// The paths in the messages lead to the faulty spot: the field, the index of the call, then the
// key. A missing argument has no key to point at, so its path ends at "onClick/0".
INSTANTIATE_TEST_SUITE_P(
    Files, BadBoundCallTest,
    ::testing::Values(
        BadCallCase{"UnknownOperation", R"({"target": "rec", "component": "Recorder", "op": "Pong"})",
                    "onClick/0/op: Recorder has no bound operation \"Pong\" (it has: Ping, Star, Level, Say)"},
        BadCallCase{"MissingArgument", R"({"target": "rec", "component": "Recorder", "op": "Star"})",
                    "onClick/0: Recorder.Star needs \"arg\": "},
        BadCallCase{"ArgumentOfTheWrongKind",
                    R"({"target": "rec", "component": "Recorder", "op": "Star", "arg": "four"})",
                    "onClick/0/arg: expected "},
        BadCallCase{"ArgumentToAnOperationWithout",
                    R"({"target": "rec", "component": "Recorder", "op": "Ping", "arg": 1})",
                    "onClick/0/arg: Recorder.Ping takes no argument"},
        BadCallCase{"UnknownTarget", R"({"target": "nobody", "component": "Recorder", "op": "Ping"})",
                    "onClick/0/target: "},
        BadCallCase{"UnknownKey", R"({"target": "rec", "component": "Recorder", "op": "Ping", "when": 1})",
                    "onClick/0/when: unknown key of a bound call"}),
    [](const ::testing::TestParamInfo<BadCallCase>& row) { return row.param.name; });

}  // namespace
}  // namespace sl::testing
