/*
 * Runs the built executable through the shell on a tiny content folder and judges it by exit code,
 * printed text and the pixels of the PNG files it writes. The fixture writes the settings and the
 * scene, and sightline() puts the command line together around them. showsTheSceneWithItsUi() then
 * samples three spots of a picture, one each for the box, the sky and the button. Runs within one
 * test share a data folder, which is how the window size test sees what an earlier run kept.
 */
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>

#include "ExecutableRun.h"
#include "platform/render/Image.h"
#include "testing/EngineFixture.h"

// Runs the sightline executable on a one-scene content folder and reads the pictures it writes.
namespace sl::testing {
namespace {

// A camera at the origin looking down +z over the sky, a red box straight ahead, and a green
// button in the bottom-left corner of the UI.
constexpr const char* kScene = R"({"name": "Tiny", "objects": [
  {"name": "Eye", "tag": "MainCamera", "components": [{"type": "Camera"}]},
  {"name": "Box", "position": [0, 0, 3], "components": [
    {"type": "MeshRenderer", "mesh": "Box", "material": {"shader": "Unlit", "color": [1, 0, 0]}}]},
  {"name": "Canvas", "components": [{"type": "Canvas", "referenceResolution": [1280, 720]}], "children": [
    {"name": "btnCorner", "components": [
      {"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [0, 0], "pivot": [0, 0], "sizeDelta": [200, 100]},
      {"type": "UiImage", "color": [0, 1, 0, 1]}, {"type": "Button"}]}]}]})";

class ScreenshotRunTest : public ::testing::Test {
protected:
  ScreenshotRunTest() {
    // The first scene is the one written next, so a run without --scene starts in it.
    content_.write("settings.json", R"({"firstScene": "Tiny"})");
    content_.write("scenes/Tiny.json", kScene);
  }

  // `env` goes before the program (e.g. "env -u DISPLAY"); output is stdout and stderr together.
  Outcome sightline(const std::string& env, const std::string& args) { return sightline(env, args, content_.path()); }
  // Single quotes keep paths with spaces whole in the shell; args is passed as it is, so a caller
  // must quote within it where needed. Each run overwrites output.txt, but its text has already
  // been returned in the Outcome.
  Outcome sightline(const std::string& env, const std::string& args, const std::filesystem::path& content) {
    return runCommand(env + " '" SIGHTLINE_EXECUTABLE "' --content '" + content.string() + "' --data-dir '" +
                          (work_.path() / "data").string() + "' " + args,
                      work_.path() / "output.txt");
  }

  std::string file(const char* name) const { return (work_.path() / name).string(); }

  TempFolder content_, work_;
};

::testing::AssertionResult showsTheSceneWithItsUi(const std::filesystem::path& png) {
  if (!std::filesystem::exists(png)) return ::testing::AssertionFailure() << png << " was not written";
  const Image picture = Image::loadPng(png);
  const glm::u8vec4 centre = picture.pixel(picture.width() / 2, picture.height() / 2);
  // Rows count from the top, so (2, 2) is in the top-left corner, clear of the box and the button.
  const glm::u8vec4 corner = picture.pixel(2, 2);
  // The box is unlit pure red, so its colour should arrive almost unchanged; the bounds leave 15
  // levels of slack per channel.
  if (!(centre.r > 240 && centre.g < 15 && centre.b < 15))
    return ::testing::AssertionFailure() << "centre is (" << int(centre.r) << ", " << int(centre.g) << ", "
                                         << int(centre.b) << "), not the red box";
  // The sky has no exact colour to match, so blue only has to exceed 120 and lead red by more than
  // 40.
  if (!(corner.b > corner.r + 40 && corner.b > 120))
    return ::testing::AssertionFailure() << "top-left corner is (" << int(corner.r) << ", " << int(corner.g) << ", "
                                         << int(corner.b) << "), not the blue sky";
  // Aims at the middle of the 200 x 100 button, scaled from the 1280 x 720 reference. At that size
  // it is (100, 720 - 50) = (100, 670); at 640 x 400 it is (50, 400 - 27) = (50, 373). Multiplying
  // before dividing matters, as 100 / 1280 is 0 in integers.
  const glm::u8vec4 button =
      picture.pixel(picture.width() * 100 / 1280, picture.height() - picture.height() * 50 / 720);
  if (!(button.g > 200 && button.r < 60 && button.b < 60))
    return ::testing::AssertionFailure() << "bottom-left corner is (" << int(button.r) << ", " << int(button.g) << ", "
                                         << int(button.b) << "), not the green button";
  return ::testing::AssertionSuccess();
}

// SDL_VIDEODRIVER is removed too, so that a driver set in the surrounding environment cannot take
// the place of a display.
constexpr const char* kNoDisplay = "env -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER";

struct ScreenshotCase {
  const char* name;
  const char* env;
  const char* args;  // before --screenshot FILE
};

// Test listings show the case by name.
void PrintTo(const ScreenshotCase& c, std::ostream* out) { *out << c.name; }

// ScreenshotRunTest already derives from ::testing::Test, so only the parameter interface is
// added; TestWithParam would bring in a second Test base.
class ScreenshotCaseTest : public ScreenshotRunTest, public ::testing::WithParamInterface<ScreenshotCase> {};

TEST_P(ScreenshotCaseTest, WritesThePictureAtTheGameTimeAndExits0) {
  const Outcome run =
      sightline(GetParam().env, std::string(GetParam().args) + " --screenshot " + file("shot.png") + " --at 0.5");
  EXPECT_EQ(run.exitCode, 0) << run.output;
  EXPECT_NE(run.output.find("(1280 x 720) at game time 0.50 s"), std::string::npos) << run.output;
  EXPECT_TRUE(showsTheSceneWithItsUi(file("shot.png")));
}

// The third case passes no --headless and has no display, yet must succeed because it asks for a
// screenshot; a plain --frames run in the same environment is expected to exit with 1 further
// down.
INSTANTIATE_TEST_SUITE_P(
    Cases, ScreenshotCaseTest,
    ::testing::Values(ScreenshotCase{"Headless", "", "--headless"},
                      ScreenshotCase{"HeadlessWithoutAnyDisplay", kNoDisplay, "--headless"},
                      ScreenshotCase{"NoDisplayFallsBackToAnInvisibleWindow", kNoDisplay, ""},
                      ScreenshotCase{"AskedForTheOffscreenDriver", "SDL_VIDEODRIVER=offscreen", "--scene Tiny"}),
    [](const ::testing::TestParamInfo<ScreenshotCase>& row) { return std::string(row.param.name); });

class ConsoleScreenshotTest : public ScreenshotRunTest, public ::testing::WithParamInterface<ScreenshotCase> {};

TEST_P(ConsoleScreenshotTest, DrawsTheCurrentFrame) {
  content_.write("shoot.script", "scene Tiny\nstep 0.25\nscreenshot " + file("console.png") + "\n");
  const Outcome run = sightline(
      GetParam().env, std::string(GetParam().args) + " --script " + (content_.path() / "shoot.script").string());
  EXPECT_EQ(run.exitCode, 0) << run.output;
  // The time expected here is slightly more than the 0.25 s the script steps.
  EXPECT_NE(run.output.find("at game time 0.27 s"), std::string::npos) << run.output;
  EXPECT_TRUE(showsTheSceneWithItsUi(file("console.png")));
}

INSTANTIATE_TEST_SUITE_P(Cases, ConsoleScreenshotTest,
                         ::testing::Values(ScreenshotCase{"HeadlessWithoutAnyDisplay", kNoDisplay, "--headless"},
                                           ScreenshotCase{"InTheRunsWindow", "SDL_VIDEODRIVER=offscreen", ""}),
                         [](const ::testing::TestParamInfo<ScreenshotCase>& row) {
                           return std::string(row.param.name);
                         });

// The folder "missing" is never made. The screenshot command is the second line of the script,
// hence "shoot.script:2", and the exit code is 2, unlike the 1 of a run that finds no display.
TEST_F(ScreenshotRunTest, ConsoleScreenshotToAMissingFolderIsALineThatCannotRun) {
  content_.write("shoot.script", "scene Tiny\nscreenshot " + file("missing/console.png") + "\n");
  const Outcome run = sightline("", "--headless --script " + (content_.path() / "shoot.script").string());
  EXPECT_EQ(run.exitCode, 2) << run.output;
  EXPECT_NE(run.output.find("shoot.script:2"), std::string::npos) << run.output;
  EXPECT_NE(run.output.find("no folder"), std::string::npos) << run.output;
}

TEST_F(ScreenshotRunTest, WithoutADisplayTheGameSaysSoInOneLineAndPointsToHeadless) {
  // The game's own content: nothing else has a reason to speak.
  const Outcome run = sightline(kNoDisplay, "--frames 3", std::filesystem::path(SIGHTLINE_SOURCE_DIR) / "content");
  EXPECT_EQ(run.exitCode, 1);
  // The first newline must be the last character, which means exactly one line. On empty output
  // both sides would come to npos, so it is the two searches below that demand text.
  EXPECT_EQ(run.output.find('\n'), run.output.size() - 1) << run.output;
  EXPECT_NE(run.output.find("no display"), std::string::npos) << run.output;
  EXPECT_NE(run.output.find("--headless"), std::string::npos) << run.output;
}

// A real X server (Xvfb) gives a window whose size the game keeps in its data folder.
TEST_F(ScreenshotRunTest, WindowSizeIsRememberedBetweenRuns) {
  if (std::system("command -v xvfb-run > /dev/null 2>&1") != 0) GTEST_SKIP() << "no xvfb-run here";
  // With the Wayland and driver variables removed, SDL is left to use the X server that xvfb-run
  // starts; -a makes it pick a free server number. The 1600 x 1000 screen has room for a 1280 x
  // 720 window.
  const std::string xvfb = "env -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER xvfb-run -a -s '-screen 0 1600x1000x24'";
  Outcome run = sightline(xvfb, "--frames 3");
  ASSERT_EQ(run.exitCode, 0) << run.output;
  const std::filesystem::path settings = work_.path() / "data" / "window.json";
  ASSERT_TRUE(std::filesystem::exists(settings)) << run.output;

  // Replaces the size the first run saved with another, so the second run can only match by
  // reading the file. The stream is a temporary that closes at the end of this statement, so the
  // text is on disk before the next run starts.
  std::ofstream(settings) << R"({"width": 640, "height": 400, "fullscreen": false})";
  run = sightline(xvfb, "--screenshot " + file("sized.png"));
  ASSERT_EQ(run.exitCode, 0) << run.output;
  const Image picture = Image::loadPng(file("sized.png"));
  EXPECT_EQ(picture.width(), 640);
  EXPECT_EQ(picture.height(), 400);
  // 640 x 400 is not 16:9, so this also checks that the box and the button stay in place at
  // another shape.
  EXPECT_TRUE(showsTheSceneWithItsUi(file("sized.png")));
}

}  // namespace
}  // namespace sl::testing
