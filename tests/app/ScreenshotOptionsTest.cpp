/*
 * Runs the command line parser on screenshot arguments: good ones must give a path and a game
 * time, bad ones no options, exit code 2 and one line of error text. parse() collects the result
 * and the error text for both kinds of test, and the bad cases share one test body fed from a
 * table.
 */
#include <gtest/gtest.h>

#include <sstream>

#include "app/CommandLine.h"
#include "testing/EngineFixture.h"

namespace sl::testing {
namespace {

struct Parsed {
  CommandLine::Result result;
  std::string err;
};

Parsed parse(const std::vector<std::string>& args) {
  std::ostringstream out, err;
  // The error text starts empty and is copied afterwards, because the parser writes to the stream
  // during this call.
  Parsed parsed{CommandLine::parse(args, out, err), {}};
  parsed.err = err.str();
  return parsed;
}

TEST(ScreenshotOptions, ReadsTheFileAndTheGameTime) {
  // The folder must really exist, since a path into a missing one is refused. The upper-case
  // ending shows that the check for .png ignores case.
  TempFolder folder;
  const std::string file = (folder.path() / "Shot.PNG").string();
  Parsed parsed = parse({"--screenshot", file, "--at", "2.5"});
  ASSERT_TRUE(parsed.result.options) << parsed.err;
  EXPECT_EQ(parsed.result.options->screenshot, std::filesystem::path(file));
  EXPECT_DOUBLE_EQ(parsed.result.options->screenshotAt, 2.5);

  parsed = parse({"--screenshot", file});
  ASSERT_TRUE(parsed.result.options) << parsed.err;
  EXPECT_DOUBLE_EQ(parsed.result.options->screenshotAt, 0.0) << "without --at: the first frame";
}

struct BadScreenshot {
  const char* name;
  std::vector<std::string> args;
  const char* says;
};

// Test listings show the case by name.
void PrintTo(const BadScreenshot& c, std::ostream* out) { *out << c.name; }

class BadScreenshotOptionsTest : public ::testing::TestWithParam<BadScreenshot> {};

TEST_P(BadScreenshotOptionsTest, PrintOneLineNamingTheProblemAndExit2) {
  Parsed parsed = parse(GetParam().args);
  EXPECT_FALSE(parsed.result.options);
  EXPECT_EQ(parsed.result.exitCode, 2);
  // The first newline must also be the last character, which means exactly one line that is
  // properly ended.
  EXPECT_EQ(parsed.err.find('\n'), parsed.err.size() - 1) << parsed.err;
  EXPECT_NE(parsed.err.find(GetParam().says), std::string::npos) << parsed.err;
}

// "nan" needs its own row: it reads as a number, yet every ordering comparison with it is false,
// so a plain test for a time below zero would let it through.
INSTANTIATE_TEST_SUITE_P(
    Cases, BadScreenshotOptionsTest,
    ::testing::Values(
        BadScreenshot{"NotAPng", {"--screenshot", "shot.jpg"}, "does not end in .png"},
        BadScreenshot{"NoSuchFolder", {"--screenshot", "/no/such/folder/shot.png"}, "no folder \"/no/such/folder\""},
        BadScreenshot{"AtWithoutScreenshot", {"--at", "3"}, "--screenshot"},
        BadScreenshot{"NegativeTime", {"--screenshot", "shot.png", "--at", "-1"}, "--at"},
        BadScreenshot{"TimeAsText", {"--screenshot", "shot.png", "--at", "soon"}, "--at"},
        BadScreenshot{"NotANumberTime", {"--screenshot", "shot.png", "--at", "nan"}, "--at"},
        BadScreenshot{"WithFrames", {"--screenshot", "shot.png", "--frames", "3"}, "--frames"},
        BadScreenshot{"WithValidation", {"--validate-data", "--screenshot", "shot.png"}, "--screenshot"}),
    [](const ::testing::TestParamInfo<BadScreenshot>& row) { return std::string(row.param.name); });

}  // namespace
}  // namespace sl::testing
