/*
 * Checks how a level's runs become a summary, and how summaries become a text line, JSON and a
 * chart. The summary tests build RunResult values by hand through run(), pass them to
 * CampaignReport::summarise and compare exact figures, so no game is played here. The chart test
 * goes one step further and counts pixels in the drawn image. The last test stands apart: it
 * checks how many runs are played at once.
 */
#include <gtest/gtest.h>

#include "app/CampaignChart.h"
#include "app/CampaignReport.h"
#include "testing/PinnedCpus.h"

namespace sl {
namespace {

// Builds one result by hand. ended follows from the other arguments: a cleared run or one with a
// death has ended, while run(false, 600.0, ...) without a death is one that was still going when
// its time ran out.
RunResult run(bool cleared, double seconds, int shots, int hits, int headShots, double damage, int deaths) {
  RunResult result;
  result.cleared = cleared;
  result.ended = cleared || deaths > 0;
  result.seconds = seconds;
  result.shots = shots;
  result.hits = hits;
  result.headShots = headShots;
  result.damageTaken = damage;
  result.deaths = deaths;
  return result;
}

TEST(CampaignReportTest, ALevelLineAddsUpItsRunsAndTakesTheMedianOfTheClearedOnes) {
  // The totals take in the failed runs too: shots 5+3+6+2+0 = 16 and hits 4+1+6+2+0 = 13, so 13/16
  // = 81.25 gives 81%. Damage 20.4+100+10 = 130.4 prints as 130. The cleared times stand out of
  // order as 40, 50, 45.5, so taking the middle one without sorting would give 50.
  const std::vector<RunResult> runs{run(true, 40.0, 5, 4, 1, 20.4, 0), run(false, 12.0, 3, 1, 0, 100.0, 1),
                                    run(true, 50.0, 6, 6, 3, 0.0, 0), run(true, 45.5, 2, 2, 0, 10.0, 0),
                                    run(false, 600.0, 0, 0, 0, 0.0, 0)};
  const CampaignReport::Summary summary = CampaignReport::summarise(3, "Border Post", runs);
  EXPECT_EQ(summary.line(),
            "level 3 Border Post: cleared 3/5, median 45.5 s, shots 16, hits 81%, head shots 4, damage taken 130, "
            "deaths 1");
  // The JSON holds the rounded whole number that the line prints, not 81.25.
  EXPECT_EQ(summary.toJson().at("hitPercent"), 81);
  EXPECT_EQ(summary.toJson().at("name"), "Border Post");
}

TEST(CampaignReportTest, MedianOfAnEvenCountAndOfALevelNeverCleared) {
  struct Case {
    std::vector<RunResult> runs;
    double median;
  };
  const Case cases[] = {
      {{run(true, 10.0, 1, 1, 0, 0, 0), run(true, 30.0, 1, 1, 0, 0, 0)}, 20.0},
      // Nothing cleared: the runs' own times, the limit for those that ran out.
      {{run(false, 600.0, 0, 0, 0, 0, 0), run(false, 8.0, 1, 0, 0, 100, 1), run(false, 600.0, 0, 0, 0, 0, 0)}, 600.0},
      {{}, 0.0},
  };
  // An even count averages the two middle times, (10+30)/2 = 20. With nothing cleared the sorted
  // times are 8, 600, 600, so the median is 600. An empty list gives 0 and must not reach for a
  // middle element.
  for (const Case& c : cases) EXPECT_DOUBLE_EQ(CampaignReport::summarise(0, "L", c.runs).medianSeconds, c.median);
}

// Where some runs cleared and some did not, the median is of the cleared runs alone: the slow
// and the failed runs around them would move it.
TEST(CampaignReportTest, TheMedianOfMixedResultsIsOfTheClearedRuns) {
  const std::vector<RunResult> runs{run(false, 5.0, 0, 0, 0, 100, 1), run(true, 30.0, 1, 1, 0, 0, 0),
                                    run(false, 7.0, 0, 0, 0, 100, 1), run(true, 50.0, 1, 1, 0, 0, 0),
                                    run(false, 9.0, 0, 0, 0, 100, 1), run(true, 70.0, 1, 1, 0, 0, 0),
                                    run(true, 90.0, 1, 1, 0, 0, 0)};
  const CampaignReport::Summary summary = CampaignReport::summarise(0, "L", runs);
  EXPECT_DOUBLE_EQ(summary.medianSeconds, 60.0);  // of 30, 50, 70, 90; of all seven it would be 30
  EXPECT_NE(summary.line().find("cleared 4/7, median 60.0 s"), std::string::npos) << summary.line();
}

// The hit percentage rounds to the nearest, halves up, in the line and in the file alike.
TEST(CampaignReportTest, TheHitPercentageRoundsToTheNearest) {
  struct Case {
    int shots, hits, percent;
  };
  // The rows sit on both sides of a half: 1/8 is 12.5 and goes up to 13, 1/200 is 0.5 and goes up
  // to 1, 1/201 is just under 0.5 and goes down to 0. Without shots the result is 0, so the
  // division has to be avoided there.
  const Case cases[] = {{3, 2, 67}, {3, 1, 33}, {8, 1, 13}, {200, 1, 1}, {201, 1, 0}, {7, 7, 100}, {0, 0, 0}};
  for (const Case& c : cases) {
    const CampaignReport::Summary summary =
        CampaignReport::summarise(0, "L", {run(true, 1.0, c.shots, c.hits, 0, 0, 0)});
    EXPECT_EQ(summary.hitPercent(), c.percent) << c.hits << "/" << c.shots;
    EXPECT_NE(summary.line().find("hits " + std::to_string(c.percent) + "%"), std::string::npos) << summary.line();
    EXPECT_EQ(summary.toJson().at("hitPercent"), c.percent) << c.hits << "/" << c.shots;
  }
}

TEST(CampaignReportTest, TheTotalLineAndNoShotsGiveZeroPercent) {
  // With index -1 and no name the line starts with "total:" instead of a level's number and name,
  // and the JSON leaves out the index key.
  const CampaignReport::Summary total = CampaignReport::summarise(-1, "", {run(false, 600.0, 0, 0, 0, 0, 0)});
  EXPECT_EQ(total.line(),
            "total: cleared 0/1, median 600.0 s, shots 0, hits 0%, head shots 0, damage taken 0, deaths 0");
  EXPECT_FALSE(total.toJson().contains("index"));
}

TEST(CampaignReportTest, TheChartDrawsABarPerLevelScaledToTheSlowest) {
  std::vector<CampaignReport::Summary> levels;
  levels.push_back(CampaignReport::summarise(0, "A", {run(true, 20.0, 1, 1, 0, 0, 0)}));
  levels.push_back(CampaignReport::summarise(1, "B", {run(false, 40.0, 1, 0, 0, 100, 1)}));
  const Image chart = CampaignChart::draw(levels);
  ASSERT_EQ(chart.width(), CampaignChart::kWidth);
  ASSERT_EQ(chart.height(), CampaignChart::kHeight);
  // Count the clear-rate and time colours per half: level 0 has a full clear bar and a half-height
  // time bar, level 1 no clear bar and a full time bar.
  auto count = [&](int x0, int x1, glm::u8vec4 colour) {
    // A pixel counts when it equals the colour exactly, so a blended shade at a bar's edge would
    // be left out.
    int n = 0;
    for (int y = 0; y < chart.height(); ++y)
      for (int x = x0; x < x1; ++x) n += chart.pixel(x, y) == colour;
    return n;
  };
  const glm::u8vec4 green{76, 153, 88, 255}, blue{66, 110, 180, 255};
  // Splits the chart between the two levels. If the bars move, this boundary has to move along, or
  // part of one level's bar is counted for the other.
  const int middle = chart.width() / 2 + 18;
  EXPECT_GT(count(80, middle, green), 0);
  EXPECT_EQ(count(middle, chart.width(), green), 0);
  const int half = count(80, middle, blue), full = count(middle, chart.width(), blue);
  EXPECT_GT(half, 0);
  // The levels took 20 s and 40 s, so with bars of equal width the second has about twice the blue
  // pixels. The ratio may lie from 1.9 to 2.1, which leaves room for heights rounded to whole
  // pixels.
  EXPECT_NEAR(static_cast<double>(full) / half, 2.0, 0.1);
}

TEST(CampaignReportTest, PlaysOneRunAtOnceForEachCpuTheProcessMayUseUnlessToldHowMany) {
  // Holding the process to two CPUs makes the expected number independent of the machine's own
  // count.
  testing::PinnedCpus pin(2);
  if (!pin.pinned()) GTEST_SKIP() << "fewer than 2 CPUs to pin to";
  RunOptions options;
  EXPECT_EQ(CampaignReport::jobsAtOnce(options), 2);
  // Three is more than the two CPUs, so a number that is asked for is taken as given and not cut
  // down.
  options.jobs = 3;
  EXPECT_EQ(CampaignReport::jobsAtOnce(options), 3);
}

}  // namespace
}  // namespace sl
