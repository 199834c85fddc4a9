/*
 * Tests the console commands click, expect-text and print on a scene with one label and one
 * button. A check that does not hold throws CheckFailure, which failure() turns into text to
 * compare; a line with the wrong arguments throws CommandError instead.
 */
#include <string>

#include <gtest/gtest.h>

#include "UiFixture.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"

namespace sl::testing {
namespace {

constexpr const char* kScene = R"({"objects": [
  {"name": "Canvas", "components": [{"type": "Canvas"}], "children": [
    {"name": "txtWave", "components": [{"type": "Text", "text": "Wave 1 / 3", "color": [1, 0.5, 0]}]},
    {"name": "btnNext", "components": [{"type": "UiImage", "sprite": "Ring"}, {"type": "Button"}]}]}]})";

class ConsoleCommandsTest : public UiTest {
protected:
  void SetUp() override {
    loadScene(kScene);
    // The click shows up as a change of the label, which expect-text can then see.
    get<Button>("btnNext").onClick.addListener([this] { get<Text>("txtWave").text = "Wave 2 / 3"; });
  }
  // The message of the check the line fails, or "" when it holds.
  std::string failure(const std::string& line) {
    // Only CheckFailure becomes text, so an error outside that type still fails the test.
    try {
      run(line);
    } catch (const CheckFailure& failed) {
      return failed.what();
    }
    return "";
  }
};

TEST_F(ConsoleCommandsTest, ClickRunsTheButtonAndExpectTextSeesTheChange) {
  EXPECT_EQ(failure("expect-text txtWave \"Wave 1 / 3\""), "");
  // Objects are named both by full path and by bare name in this test; both forms have to find
  // them.
  run("click Canvas/btnNext");
  EXPECT_EQ(failure("expect-text Canvas/txtWave \"Wave 2 / 3\""), "");
  EXPECT_EQ(failure("expect-text txtWave \"Wave 1 / 3\""), "expected text \"Wave 1 / 3\", found \"Wave 2 / 3\"");
}

TEST_F(ConsoleCommandsTest, ObjectsWithoutTheWidgetFailTheCheck) {
  EXPECT_EQ(failure("click txtWave"), "expected a button on \"txtWave\", found none");
  EXPECT_EQ(failure("expect-text btnNext \"Next\""), "expected a text label on \"btnNext\", found none");
  EXPECT_NE(failure("click NoSuchObject"), "");
}

TEST_F(ConsoleCommandsTest, WrongArgumentsCannotRun) {
  EXPECT_THROW(run("click"), CommandError);
  EXPECT_THROW(run("expect-text txtWave"), CommandError);
  // Without quotes, a and b are two arguments, one too many.
  EXPECT_THROW(run("expect-text txtWave a b"), CommandError);
}

TEST_F(ConsoleCommandsTest, PrintShowsALabelsTextAndTheStateOfButtonsAndImages) {
  get<Text>("txtWave").text = "say \"hi\"";
  run("print txtWave");
  get<Button>("btnNext").interactable = false;
  run("print btnNext");
  // The output holds both prints in order, and the quotes inside the label come out escaped.
  EXPECT_EQ(output(),
            "txtWave active=true text=\"say \\\"hi\\\"\"\nbtnNext active=true button not-interactive image=\"Ring\"\n");
}

}  // namespace
}  // namespace sl::testing
