/*
 * Checks the bounded log window, first on LogCapture itself and then through the console's
 * expect-log command. A match uses up its line and all older ones, so each check looks only at
 * what was logged since the last match.
 */
#include <sstream>
#include <string>

#include <gtest/gtest.h>

#include "platform/engine/Console.h"
#include "testing/EngineFixture.h"

namespace sl::testing {
namespace {

TEST(LogCaptureTest, ABoundedCaptureKeepsTheNewestLinesAndTakesThroughAMatch) {
  LogCapture capture(3);
  for (const char* text : {"a", "b", "c", "d", "e"}) Log::info(text);
  auto texts = [&] {
    std::string out;
    for (const LogLine& line : capture.lines()) out += line.text;
    return out;
  };
  EXPECT_EQ(texts(), "cde");
  EXPECT_EQ(capture.dropped(), 2u);
  EXPECT_FALSE(capture.takeThrough("a"));  // pushed out
  EXPECT_EQ(texts(), "cde");
  // Matching "d" removes "c" along with it, and the count of dropped lines starts again from zero.
  EXPECT_TRUE(capture.takeThrough("d"));
  EXPECT_EQ(texts(), "e");
  EXPECT_EQ(capture.dropped(), 0u);
}

class ConsoleLogTest : public EngineTest {
protected:
  void run(const std::string& line) {
    std::ostringstream out;
    ConsoleContext context{engine(), [](int) {}, kStep, out};
    Console::execute(context, line);
  }
};

// A long run between checks keeps only a window of lines, not the whole run's log.
TEST_F(ConsoleLogTest, ExpectLogLooksOnlyAtABoundedWindowSinceTheLastMatch) {
  run("expect-timescale 1");  // the console listens from its first command on
  Log::info("checked");
  run("expect-log checked");
  EXPECT_THROW(run("expect-log checked"), CheckFailure);  // each line matches once
  Log::info("early");
  for (int i = 0; i < 10000; ++i) Log::info("filler");
  Log::info("late");
  run("expect-log late");
  // Gives the failure message a last line to name, as the match on "late" emptied the window.
  Log::info("after");
  try {
    run("expect-log early");
    FAIL() << "found a line outside the window";
  } catch (const CheckFailure& failure) {
    EXPECT_EQ(std::string(failure.what()), "expected log line \"early\", found \"after\" last");
  }
  // The failed check took nothing, so "after" and 10001 fillers make 10002 lines, two more than
  // the window holds.
  for (int i = 0; i < 10001; ++i) Log::info("filler");
  try {
    run("expect-log early");
    FAIL() << "found a line outside the window";
  } catch (const CheckFailure& failure) {
    EXPECT_EQ(std::string(failure.what()),
              "expected log line \"early\", found \"filler\" last (2 older lines beyond the last 10000 were not kept)");
  }
}

}  // namespace
}  // namespace sl::testing
