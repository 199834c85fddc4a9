#include "platform/fps/RunStats.h"

#include <gtest/gtest.h>

namespace sl::testing {
namespace {

// The result windows and the campaign report show this figure: hits over shots to the nearest
// whole percent.
TEST(RunStatsTest, TheHitRateRoundsToTheNearestWholePercent) {
  struct Case {
    int hits, shots, percent;
  } cases[] = {{0, 0, 0}, {0, 7, 0}, {1, 3, 33}, {2, 3, 67}, {5, 6, 83}, {1, 8, 13}, {199, 200, 100}, {7, 7, 100}};
  for (const Case& c : cases)
    EXPECT_EQ(RunStats::hitPercent(c.hits, c.shots), c.percent) << c.hits << " of " << c.shots;
}

}  // namespace
}  // namespace sl::testing
