/*
 * Checks how long Screenshot::runUntil keeps calling the given frame callback: until the game time
 * asked for, by real time when game time is frozen, or until the game quits.
 */
#include <gtest/gtest.h>

#include "app/Screenshot.h"
#include "platform/engine/Time.h"
#include "testing/EngineFixture.h"

namespace sl::testing {
namespace {

struct TimingCase {
  const char* name;
  float timeScale;
  double at;
};

// Test listings show the case by name.
void PrintTo(const TimingCase& c, std::ostream* out) { *out << c.name; }

// The fixture is already a test, so it takes only the parameter interface; TestWithParam would add
// a second Test base.
class ScreenshotTimingTest : public EngineTest, public ::testing::WithParamInterface<TimingCase> {};

TEST_P(ScreenshotTimingTest, RunsToTheGameTimeWithinOneStep) {
  const TimingCase& c = GetParam();
  Time::setTimeScale(c.timeScale);
  Screenshot::runUntil(engine(), c.at, [&] { frames(1); });
  const Clock& clock = engine().clock();
  if (c.timeScale > 0.f) {
    EXPECT_GE(clock.time, c.at - 1e-9);
    // The overshoot allowed is one step of scaled time: in slow motion at 0.25, a target of 0.5
    // must end below 0.5 + kStep / 4.
    EXPECT_LT(clock.time, c.at + kStep * c.timeScale);
  } else {
    // Frozen game time never gets there; the picture is taken once as much real time passed.
    EXPECT_EQ(clock.time, 0.0);
    EXPECT_GE(clock.unscaledTime, c.at - 1e-9);
    EXPECT_LT(clock.unscaledTime, c.at + kStep);
  }
}

INSTANTIATE_TEST_SUITE_P(Cases, ScreenshotTimingTest,
                         ::testing::Values(TimingCase{"AtTheStart", 1, 0}, TimingCase{"OneSecond", 1, 1},
                                           TimingCase{"BetweenSteps", 1, 0.505}, TimingCase{"SlowMotion", 0.25f, 0.5},
                                           TimingCase{"Frozen", 0, 0.5}),
                         [](const ::testing::TestParamInfo<TimingCase>& row) { return std::string(row.param.name); });

TEST(ScreenshotTiming, StopsWhenTheGameQuits) {
  Engine engine;
  int steps = 0;
  Screenshot::runUntil(engine, 100, [&] {
    engine.step(1.0 / 60);
    // The quit comes during the third callback, so a count of 3 shows that the loop notices it
    // before another frame.
    if (++steps == 3) engine.requestQuit();
  });
  EXPECT_EQ(steps, 3);
}

}  // namespace
}  // namespace sl::testing
