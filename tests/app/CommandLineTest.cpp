/*
 * Feeds argument lists to CommandLine::parse and checks what it gives back: the options, the exit
 * code and the text written to the two streams. A result without options means the program is to
 * end with the exit code, 2 after a bad command line and 0 after help or version. A refusal is one
 * line on the error stream, while help and version go to the output stream. Refused command lines
 * are rows in a table; accepted ones have tests of their own.
 */
#include <gtest/gtest.h>

#include <cctype>
#include <sstream>

#include "app/CommandLine.h"

namespace sl {
namespace {

struct ParsedRun {
  CommandLine::Result result;
  std::string out, err;
};

// String streams take the place of standard output and error. Their text is copied once parse has
// returned, so out and err start empty in the braces.
ParsedRun parse(const std::vector<std::string>& args) {
  std::ostringstream out, err;
  ParsedRun run{CommandLine::parse(args, out, err), {}, {}};
  run.out = out.str();
  run.err = err.str();
  return run;
}

struct BadCommandLine {
  std::vector<std::string> args;
  const char* mentions;  // the option or value the one line must name
};

class BadCommandLineTest : public ::testing::TestWithParam<BadCommandLine> {};

TEST_P(BadCommandLineTest, PrintsOneLineAndExits2) {
  ParsedRun run = parse(GetParam().args);
  EXPECT_FALSE(run.result.options);
  EXPECT_EQ(run.result.exitCode, 2);
  EXPECT_TRUE(run.out.empty());
  // Asserted first because the next check would pass on an empty text: find gives npos, and size()
  // - 1 wraps round to the same value.
  ASSERT_FALSE(run.err.empty());
  // The first newline must be the last character, which proves that there is exactly one line and
  // that it is finished.
  EXPECT_EQ(run.err.find('\n'), run.err.size() - 1) << run.err;
  // rfind from position 0 can match only at the very start, so this is a test of the prefix.
  EXPECT_EQ(run.err.rfind("sightline: ", 0), 0u) << run.err;
  EXPECT_NE(run.err.find(GetParam().mentions), std::string::npos) << run.err;
}

// The rows cover missing values, values out of range or not numbers, paths that cannot be used,
// and options that do not go together. 18446744073709551616 is 2^64, one more than a 64-bit seed
// can hold; the number just below it is accepted in ReadsEveryValue. Where an option needs
// another, the line names the one that is missing: --report alone must mention --campaign-report.
INSTANTIATE_TEST_SUITE_P(
    Cases, BadCommandLineTest,
    ::testing::Values(
        BadCommandLine{{"--fly"}, "--fly"}, BadCommandLine{{"stray"}, "stray"}, BadCommandLine{{"--step"}, "--step"},
        BadCommandLine{{"--step", "0"}, "--step"}, BadCommandLine{{"--step", "2"}, "--step"},
        BadCommandLine{{"--step", "fast"}, "--step"}, BadCommandLine{{"--frames", "-3"}, "--frames"},
        BadCommandLine{{"--frames", "many"}, "--frames"}, BadCommandLine{{"--seed", "lucky"}, "--seed"},
        BadCommandLine{{"--seed", "-1"}, "--seed"}, BadCommandLine{{"--seed", "18446744073709551616"}, "--seed"},
        BadCommandLine{{"--seed", "123456789012345678901234567890"}, "--seed"},
        BadCommandLine{{"--script", "/no/such/script.txt"}, "--script"},
        BadCommandLine{{"--content", "/no/such/folder"}, "--content"},
        BadCommandLine{{"--scene", "../outside"}, "--scene"}, BadCommandLine{{"--data-dir", "/dev/null"}, "--data-dir"},
        BadCommandLine{{"--validate-data", "--frames", "3"}, "--frames"},
        BadCommandLine{{"--campaign-report", "0"}, "--campaign-report"},
        BadCommandLine{{"--campaign-report", "ten"}, "--campaign-report"},
        BadCommandLine{{"--report", "out.json"}, "--campaign-report"},
        BadCommandLine{{"--campaign-report", "2", "--report", "/no/such/folder/out.json"}, "--report"},
        BadCommandLine{{"--campaign-report", "2", "--chart", "chart.jpg"}, "--chart"},
        BadCommandLine{{"--campaign-report", "2", "--jobs", "0"}, "--jobs"},
        BadCommandLine{{"--campaign-report", "2", "--script", "/dev/null"}, "--script"},
        // Each run keeps its own data folder and log; these would be ignored.
        BadCommandLine{{"--campaign-report", "2", "--data-dir", "/tmp"}, "--data-dir"},
        BadCommandLine{{"--campaign-report", "2", "--verbose"}, "--verbose"},
        BadCommandLine{{"--campaign-run", "-1"}, "--campaign-run"},
        BadCommandLine{{"--campaign-report", "2", "--difficulty", "Expert"}, "Easy, Normal, Hard, got \"Expert\""},
        BadCommandLine{{"--difficulty", "Hard"}, "--campaign-report"}),
    [](const ::testing::TestParamInfo<BadCommandLine>& row) {
      // "--step 0" -> "3_step_0": the index keeps names unique, the words keep them readable.
      std::string name = std::to_string(row.index);
      // GoogleTest allows letters, digits and underscores in these names, so other characters are
      // dropped: row 6, {"--frames", "-3"}, becomes 6_frames_3. The cast is needed because isalnum
      // is undefined for a negative char.
      for (const std::string& arg : row.param.args) {
        name += '_';
        for (char ch : arg)
          if (std::isalnum(static_cast<unsigned char>(ch))) name += ch;
      }
      return name;
    });

TEST(CommandLineTest, DefaultsLeaveTheSceneToTheContentAndStepAtSixtyHertz) {
  ParsedRun run = parse({});
  ASSERT_TRUE(run.result.options);
  const RunOptions& o = *run.result.options;
  EXPECT_FALSE(o.headless);
  // These stay unset instead of getting a default, which keeps "not given" apart from a real value
  // such as a seed of 0.
  EXPECT_FALSE(o.script || o.scene || o.dataDir || o.seed || o.frames || o.contentDir);
  EXPECT_DOUBLE_EQ(o.stepSeconds, 1.0 / 60.0);
  EXPECT_FALSE(o.validateData);
}

TEST(CommandLineTest, ReadsEveryValue) {
  // The seed is 2^64 - 1, the largest that fits. Frames 0 is a valid value, unlike the -3 in the
  // table above. --content points at /tmp because a folder that does not exist is refused.
  ParsedRun run = parse({"--headless", "--scene", "Level 1", "--data-dir", "/tmp/sightline-cli-test", "--seed",
                         "18446744073709551615", "--step", "0.02", "--frames", "0", "--content", "/tmp"});
  ASSERT_TRUE(run.result.options) << run.err;
  const RunOptions& o = *run.result.options;
  EXPECT_TRUE(o.headless);
  EXPECT_EQ(o.scene, "Level 1");
  EXPECT_EQ(o.dataDir, std::filesystem::path("/tmp/sightline-cli-test"));
  EXPECT_EQ(o.seed, 18446744073709551615ull);
  EXPECT_DOUBLE_EQ(o.stepSeconds, 0.02);
  EXPECT_EQ(o.frames, 0);
  EXPECT_EQ(o.contentDir, std::filesystem::path("/tmp"));
}

TEST(CommandLineTest, ReadsTheBotAndTheCampaignReport) {
  // The chart's name has to end in a kind that is accepted: chart.png passes here, chart.jpg is
  // refused in the table above.
  ParsedRun run = parse({"--headless", "--bot", "--campaign-report", "10", "--seed", "1", "--report", "report.json",
                         "--chart", "chart.png", "--jobs", "3"});
  ASSERT_TRUE(run.result.options) << run.err;
  const RunOptions& o = *run.result.options;
  EXPECT_TRUE(o.bot);
  EXPECT_EQ(o.campaignReport, 10);
  EXPECT_EQ(o.reportFile, std::filesystem::path("report.json"));
  EXPECT_EQ(o.chartFile, std::filesystem::path("chart.png"));
  EXPECT_EQ(o.jobs, 3);
  EXPECT_FALSE(o.campaignRun);
  EXPECT_FALSE(o.difficulty);
  // A name in any case reaches the runs spelt as the game spells it.
  EXPECT_EQ(parse({"--campaign-report", "1", "--difficulty", "hard"}).result.options->difficulty, "Hard");
  // --difficulty goes with --campaign-run as well; with neither campaign option it is refused in
  // the table above.
  EXPECT_EQ(parse({"--campaign-run", "3", "--difficulty", "EASY"}).result.options->difficulty, "Easy");
}

TEST(CommandLineTest, HelpGoesToStandardOutputAndExits0) {
  ParsedRun run = parse({"--help"});
  EXPECT_FALSE(run.result.options);
  EXPECT_EQ(run.result.exitCode, 0);
  EXPECT_TRUE(run.err.empty());
  for (const char* option :
       {"--headless", "--script", "--scene", "--data-dir", "--seed", "--step", "--frames", "--content",
        "--validate-data", "--version", "--verbose", "--bot", "--campaign-report", "--report"})
    EXPECT_NE(run.out.find(option), std::string::npos) << option;
  // One line per option: the option, the word for its value, what it does.
  for (const char* garble : {"Excludes", "Needs", "TEXT", "FILE:", ":DIR", "FLOAT"})
    EXPECT_EQ(run.out.find(garble), std::string::npos) << garble << " in\n" << run.out;
  // The space after NAME shows that the value's word stands by itself, with nothing joined to its
  // end.
  EXPECT_NE(run.out.find("--scene NAME "), std::string::npos) << run.out;
}

TEST(CommandLineTest, VersionGoesToStandardOutputAndExits0) {
  ParsedRun run = parse({"--version"});
  EXPECT_FALSE(run.result.options);
  EXPECT_EQ(run.result.exitCode, 0);
  // Checks the start alone, so a new version number does not break the test.
  EXPECT_EQ(run.out.rfind("sightline ", 0), 0u) << run.out;
  EXPECT_TRUE(run.err.empty());
}

TEST(CommandLineTest, VerboseIsOffUnlessAsked) {
  // The options are read here without a check, which holds because both command lines are valid; a
  // refused one would leave nothing to read.
  EXPECT_FALSE(parse({}).result.options->verbose);
  EXPECT_TRUE(parse({"--verbose"}).result.options->verbose);
}

}  // namespace
}  // namespace sl
