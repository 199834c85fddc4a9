/*
 * Drives sharing from the request to the window the player sees, and then through the console
 * checks that scripts use. A share adds to a static list, writes a log line and opens a
 * ShareWindow in the running engine; closing that window takes effect as frames are stepped. The
 * console tests build on the same fixture, feed in shares and links, and compare the text of the
 * failed check.
 */
#include "platform/share/ShareSheet.h"

#include <gtest/gtest.h>

#include "platform/engine/Application.h"
#include "platform/engine/Console.h"
#include "platform/input/InputService.h"
#include "platform/share/ShareModule.h"
#include "platform/share/ShareWindow.h"
#include "platform/ui/Button.h"
#include "platform/ui/UiRegistration.h"
#include "testing/EngineFixture.h"

namespace sl {
namespace {

class ShareSheetTest : public testing::EngineTest {
protected:
  // The components must be registered before a share can build its window. The request and link
  // lists are static and outlive the engine of one test, so they are emptied on both sides of it.
  // The "Menu" object stands for the game under the window.
  void SetUp() override {
    registerUiComponents();
    registerShareModule();
    ShareSheet::clearRequests();
    Application::clearOpenedUrls();
    loadScene(R"({"name": "Test", "objects": [{"name": "Menu"}]})");
    frames(1);
  }
  void TearDown() override {
    ShareSheet::clearRequests();
    Application::clearOpenedUrls();
  }

  // Runs a console line; the failure's text when a check does not hold, else "".
  std::string run(const std::string& line) {
    std::ostringstream out;
    // The callback lets a console line step this fixture's own engine, with kStep as the frame
    // time.
    ConsoleContext context{engine(), [this](int n) { frames(n); }, kStep, out};
    try {
      Console::execute(context, line);
    } catch (const CheckFailure& failure) {
      // Only CheckFailure becomes text; another exception leaves run() and fails the test.
      return failure.what();
    }
    return "";
  }

  // The pointers belong to the engine and are good only until a frame removes the window, so ask
  // again after stepping.
  std::vector<ShareWindow*> windows() { return engine().findObjectsOfType<ShareWindow>(); }
};

TEST_F(ShareSheetTest, AShareIsRecordedAndShownInAWindowOverTheGame) {
  ShareSheet::share({"Look at this", "https://store.example/app"});
  ASSERT_EQ(ShareSheet::requests().back().title, "Look at this");
  EXPECT_EQ(ShareSheet::requests().back().text, "https://store.example/app");
  ASSERT_EQ(windows().size(), 1u);
  ShareWindow* window = windows().front();
  EXPECT_EQ(window->txtTitle->text, "Look at this");
  EXPECT_EQ(window->txtText->text, "https://store.example/app");
  EXPECT_FALSE(window->txtCopied->gameObject().activeSelf()) << "headless: there is no clipboard to copy to";
  EXPECT_TRUE(log().contains("share: \"Look at this\" \"https://store.example/app\""));
}

TEST_F(ShareSheetTest, TheCloseButtonRemovesTheWindowOnly) {
  ShareSheet::share({"Title", "Text"});
  windows().front()->btnClose->click();
  // The click is followed by a frame before the window is looked for, and the scene's own object
  // must still be there.
  frames(1);
  EXPECT_TRUE(windows().empty());
  EXPECT_NE(engine().find("Menu"), nullptr);
}

TEST_F(ShareSheetTest, EscapeAndTheBackKeyCloseTheWindow) {
  // SDL reports Android's back button as AC_BACK, so both keys have to lead to the same close.
  for (Key key : {SDL_SCANCODE_ESCAPE, SDL_SCANCODE_AC_BACK}) {
    ShareSheet::share({"Title", "Text"});
    frames(1);
    engine().service<InputService>().setKey(key, true);
    frames(2);
    // The key is released before the next round, so that the second key is tested without the
    // first still held.
    engine().service<InputService>().setKey(key, false);
    frames(1);
    EXPECT_TRUE(windows().empty()) << keyName(key);
  }
}

TEST_F(ShareSheetTest, ASecondShareReplacesTheOpenWindow) {
  ShareSheet::share({"First", "one"});
  // No frame runs between the two shares, so the second arrives while the first window is still
  // new; one frame later only the second is left.
  ShareSheet::share({"Second", "two"});
  frames(1);
  ASSERT_EQ(windows().size(), 1u);
  EXPECT_EQ(windows().front()->txtTitle->text, "Second");
}

TEST_F(ShareSheetTest, TheClipboardGetsTheTitleAndTheText) {
  EXPECT_EQ(ShareSheet::clipboardText({"Hey", "https://x/y"}), "Hey\nhttps://x/y");
}

struct ConsoleCase {
  const char* name;
  std::vector<ShareRequest> shares;
  std::vector<std::string> urls;
  const char* line;
  const char* failure;  // "" when the check holds
};

void PrintTo(const ConsoleCase& c, std::ostream* out) { *out << c.name; }

// Taking the fixture and the parameter interface as two bases gives each case the engine and the
// set-up above.
class ShareConsoleTest : public ShareSheetTest, public ::testing::WithParamInterface<ConsoleCase> {};

TEST_P(ShareConsoleTest, ChecksSeeExactlyWhatArrivedSinceTheLastCheck) {
  // The returned text is ignored: with nothing waiting the check fails, as the NoShare case shows,
  // and that is fine here.
  run("expect-share \"\" \"\"");  // consumes whatever an earlier test left
  run("expect-url x");
  for (const ShareRequest& request : GetParam().shares) ShareSheet::share(request);
  for (const std::string& url : GetParam().urls) Application::openUrl(url);
  EXPECT_EQ(run(GetParam().line), GetParam().failure);
}

// A check passes on exactly one matching request. Two equal shares therefore fail with "found 2
// share requests", and a single share with other text fails by quoting what it found instead of a
// count.
INSTANTIATE_TEST_SUITE_P(
    Cases, ShareConsoleTest,
    ::testing::Values(
        ConsoleCase{"OneMatchingShare", {{"T", "x"}}, {}, "expect-share \"T\" \"x\"", ""},
        ConsoleCase{"NoShare",
                    {},
                    {},
                    "expect-share \"T\" \"x\"",
                    "expected one share request \"T\" \"x\", found 0 share requests"},
        ConsoleCase{"TwoShares",
                    {{"T", "x"}, {"T", "x"}},
                    {},
                    "expect-share \"T\" \"x\"",
                    "expected one share request \"T\" \"x\", found 2 share requests"},
        ConsoleCase{"OtherText",
                    {{"T", "y"}},
                    {},
                    "expect-share \"T\" \"x\"",
                    "expected one share request \"T\" \"x\", found request \"T\" \"y\""},
        ConsoleCase{"OneMatchingLink", {}, {"market://details?id=a"}, "expect-url market://details?id=a", ""},
        ConsoleCase{"OtherLink",
                    {},
                    {"https://b"},
                    "expect-url https://a",
                    "expected one link https://a, found link https://b"},
        ConsoleCase{"NoLink", {}, {}, "expect-url https://a", "expected one link https://a, found 0 links opened"}),
    [](const auto& row) { return std::string(row.param.name); });

}  // namespace
}  // namespace sl
