#include <gtest/gtest.h>

#include <cstdlib>
#include <regex>
#include <string>

#include "ExecutableRun.h"
#include "testing/EngineFixture.h"

// A recorded run of the shipped game played back by the executable headless and in a window.
namespace sl::testing {
namespace {

class ReplayWindowTest : public ::testing::Test {
protected:
  Outcome sightline(const std::string& env, const std::string& args) {
    return runCommand(env + " '" SIGHTLINE_EXECUTABLE "' " + args, work_.path() / "output.txt");
  }
  // The replay's closing line: where it ended and the world's digest there.
  static std::string ending(const std::string& output) {
    std::smatch match;
    return std::regex_search(output, match,
                             std::regex("replay ended at step [0-9]+ \\(t = [0-9.]+ s\\): digest [0-9a-f]+"))
               ? match.str()
               : "(no ending in: " + output + ")";
  }
  std::string file(const char* name) const { return (work_.path() / name).string(); }

  TempFolder work_;
};

TEST_F(ReplayWindowTest, ARunReplayedInAWindowEndsWithTheDigestItEndsWithHeadless) {
  // Two seconds of a level with the bot at the controls: soldiers, shots and the scope at work.
  const Outcome recorded = sightline("", "--headless --seed 4 --scene GamePlay --bot --frames 150 --data-dir '" +
                                             file("data") + "' --record '" + file("run.replay") + "'");
  ASSERT_EQ(recorded.exitCode, 0) << recorded.output;

  const Outcome headless = sightline("", "--headless --replay '" + file("run.replay") + "'");
  ASSERT_EQ(headless.exitCode, 0) << headless.output;
  const std::string display = std::system("command -v xvfb-run > /dev/null 2>&1") == 0
                                  ? "env -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER xvfb-run -a -s '-screen 0 1280x720x24'"
                                  : "env SDL_VIDEODRIVER=offscreen";
  const Outcome windowed = sightline(display, "--replay '" + file("run.replay") + "'");
  ASSERT_EQ(windowed.exitCode, 0) << windowed.output;
  EXPECT_EQ(ending(windowed.output), ending(headless.output));
  EXPECT_NE(ending(headless.output).find("step 151 "), std::string::npos) << headless.output;
}

}  // namespace
}  // namespace sl::testing
