/*
 * Feeds console lines with unusable numbers to Console::execute and expects a CommandError with
 * the exact message and no frame stepped. Each BadArgument row is one test; the step callback adds
 * up the requested frames, so a command that ran part of the way before failing is caught too.
 */
#include <sstream>

#include <gtest/gtest.h>

#include "platform/engine/Console.h"
#include "testing/EngineFixture.h"

namespace sl::testing {
namespace {

struct BadArgument {
  // Becomes the end of the test's name, so it may hold only letters, digits and underscores and
  // must differ from row to row.
  const char* name;
  const char* line;
  const char* message;
};

class ConsoleArgumentsTest : public EngineTest, public ::testing::WithParamInterface<BadArgument> {};

// Numbers that parse but mean nothing to a command are refused before anything runs, rather
// than wrapping round or carrying "nan" into the game.
TEST_P(ConsoleArgumentsTest, NumbersNoCommandCanUseCannotRun) {
  std::ostringstream out;
  int stepped = 0;
  ConsoleContext context{engine(), [&](int n) { stepped += n; }, kStep, out};
  try {
    Console::execute(context, GetParam().line);
    FAIL() << "ran, stepping " << stepped << " frames";
  } catch (const CommandError& error) {
    EXPECT_EQ(std::string(error.what()), GetParam().message);
  }
  EXPECT_EQ(stepped, 0);
}

// 4294967297 is 2^32 + 1, which cut to 32 bits would pass as a plausible 1; the longer count does
// not fit 64 bits either.
INSTANTIATE_TEST_SUITE_P(
    Lines, ConsoleArgumentsTest,
    ::testing::Values(
        BadArgument{"NotANumber", "step nan", "SECONDS must be a number, got \"nan\""},
        BadArgument{"Infinity", "step inf", "SECONDS must be a number, got \"inf\""},
        BadArgument{"BeyondAFloat", "step 1e999", "SECONDS must be a number, got \"1e999\""},
        BadArgument{"MoreStepsThanAnInt", "step 1e9", "step of 1e9 seconds is more frames than a script can run"},
        BadArgument{"CountBeyondAnInt", "frames 4294967297", "N is out of range, got \"4294967297\""},
        BadArgument{"CountBeyondALong", "frames 99999999999999999999",
                    "N is out of range, got \"99999999999999999999\""},
        BadArgument{"CheckAgainstNotANumber", "expect-timescale nan", "VALUE must be a number, got \"nan\""}),
    [](const ::testing::TestParamInfo<BadArgument>& row) { return row.param.name; });

}  // namespace
}  // namespace sl::testing
