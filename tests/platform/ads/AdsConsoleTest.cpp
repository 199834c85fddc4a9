/*
 * Runs single console lines against the ad simulator and checks the settings they leave for both
 * SDKs. Each table row holds a line, the behaviour expected of the rewarded and the video SDK, and
 * the expected error text. The simulator's settings are shared by the whole process, so the
 * fixture resets them before and after each test.
 */
#include <gtest/gtest.h>

#include <sstream>

#include "platform/ads/AdSimulator.h"
#include "platform/ads/AdsRegistration.h"
#include "platform/engine/Console.h"
#include "testing/EngineFixture.h"

namespace sl {
namespace {

struct ConsoleCase {
  const char* name;
  const char* line;
  SimulatedBehaviour rewarded;
  SimulatedBehaviour video;
  const char* error;  // "" when the line runs
};

// GoogleTest finds this by argument lookup and prints the row's name in its messages, not the raw
// bytes of the struct.
void PrintTo(const ConsoleCase& c, std::ostream* out) { *out << c.name; }

class AdsConsoleTest : public testing::EngineTest, public ::testing::WithParamInterface<ConsoleCase> {
protected:
  void SetUp() override {
    registerAdsPlatform();
    AdSimulator::reset();
  }
  // Without this, a delay or failure set by the last line would carry over into whatever test runs
  // next in the same process.
  void TearDown() override { AdSimulator::reset(); }
};

void expectSame(const SimulatedBehaviour& actual, const SimulatedBehaviour& expected, const char* sdk) {
  EXPECT_DOUBLE_EQ(actual.loadDelaySeconds, expected.loadDelaySeconds) << sdk;
  EXPECT_EQ(actual.loadFails, expected.loadFails) << sdk;
  EXPECT_EQ(actual.nextShowResult, expected.nextShowResult) << sdk;
}

TEST_P(AdsConsoleTest, CommandsSetTheNamedProviderOrBoth) {
  std::ostringstream out;
  ConsoleContext context{engine(), [this](int n) { frames(n); }, kStep, out};
  // Stays empty when the line runs, which matches the empty error in such a row. Only a
  // CommandError is turned into text; another exception fails the test.
  std::string error;
  try {
    Console::execute(context, GetParam().line);
  } catch (const CommandError& e) {
    error = e.what();
  }
  EXPECT_EQ(error, GetParam().error);
  // Both SDKs are compared in each row, so a command meant for one that also changes the other is
  // caught. In the rows with an error both must still have their defaults, so a rejected line may
  // not leave a partial change.
  expectSame(AdSimulator::behaviour(AdSdk::Rewarded), GetParam().rewarded, "rewarded");
  expectSame(AdSimulator::behaviour(AdSdk::Video), GetParam().video, "video");
}

constexpr SimulatedBehaviour kDefault{};

// The braces hold the load delay, whether loading fails and the next show result. Each valid line
// changes one of them and the other two keep their defaults of 0.5, false and Finished. The
// "banner" row pairs a valid value with an unknown SDK, so the value must not be applied before
// the SDK name is checked. The row names become test names, so they may hold only letters, digits
// and underscores.
INSTANTIATE_TEST_SUITE_P(Lines, AdsConsoleTest,
                         ::testing::Values(ConsoleCase{"NextResultForVideoOnly",
                                                       "ads-next-result skipped video",
                                                       kDefault,
                                                       {0.5, false, ShowResult::Skipped},
                                                       ""},
                                           ConsoleCase{"NextResultForBoth",
                                                       "ads-next-result failed",
                                                       {0.5, false, ShowResult::Failed},
                                                       {0.5, false, ShowResult::Failed},
                                                       ""},
                                           ConsoleCase{"LoadFailsForRewardedOnly",
                                                       "ads-load-fails true rewarded",
                                                       {0.5, true, ShowResult::Finished},
                                                       kDefault,
                                                       ""},
                                           ConsoleCase{"LoadDelayForBoth",
                                                       "ads-load-delay 1.5",
                                                       {1.5, false, ShowResult::Finished},
                                                       {1.5, false, ShowResult::Finished},
                                                       ""},
                                           ConsoleCase{"UnknownResult", "ads-next-result maybe", kDefault, kDefault,
                                                       "expected finished, skipped or failed, got \"maybe\""},
                                           ConsoleCase{"UnknownSdk", "ads-load-fails true banner", kDefault, kDefault,
                                                       "expected rewarded or video, got \"banner\""},
                                           ConsoleCase{"NegativeDelay", "ads-load-delay -1", kDefault, kDefault,
                                                       "ads-load-delay takes 0 or more seconds"}),
                         [](const auto& row) { return std::string(row.param.name); });

}  // namespace
}  // namespace sl
