/*
 * Drives a RewardedAd through loading and showing against the ad simulator and checks which events
 * come back, in what order and on which thread. record() turns the callbacks into lines of text in
 * the fixture's log, and deliver() waits until the simulator has nothing left to send, so the
 * expectations after it see a finished sequence. Where a test must look at the state between a
 * request and its answer, a DeliveryHold keeps the answer queued. The simulator's settings are
 * global, which is why the fixture resets them on both sides of a test.
 */
#include "platform/ads/RewardedAd.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "platform/ads/AdEventLog.h"
#include "platform/ads/AdSimulator.h"

namespace sl {
namespace {

using testing::AdEventLog;
using ::testing::ElementsAre;
using ::testing::ElementsAreArray;

class RewardedAdTest : public ::testing::Test {
protected:
  void SetUp() override {
    AdSimulator::reset();
    AdSimulator::setLoadDelay(AdSdk::Rewarded, 0);
  }
  void TearDown() override { AdSimulator::reset(); }

  // The callbacks capture the fixture, not the ad, and write to its log. A test can therefore
  // destroy the ad and still read what was recorded.
  void record(RewardedAd& ad) {
    RewardedAdEvents& e = ad.events();
    e.loaded.add([this] { log.add("loaded"); });
    e.failedToLoad.add([this](const std::string& m) { log.add("failedToLoad: " + m); });
    e.opening.add([this] { log.add("opening"); });
    e.failedToShow.add([this](const std::string& m) { log.add("failedToShow: " + m); });
    e.userEarnedReward.add(
        [this](const Reward& r) { log.add("reward " + std::to_string(int(r.amount)) + " " + r.type); });
    e.closed.add([this] { log.add("closed"); });
  }
  // The ASSERT leaves only this helper when waiting fails. The test itself carries on, and its
  // later expectations then report on an unfinished sequence.
  void deliver() { ASSERT_TRUE(AdSimulator::waitIdle()); }

  AdEventLog log;
};

TEST_F(RewardedAdTest, LoadAnswersOnTheDeliveryThreadAndLeavesTheAdLoaded) {
  RewardedAd ad("unit/rewarded");
  record(ad);
  {
    // Without the hold the delivery thread could answer between loadAd() and the two checks, and
    // isLoading() would be false by chance. The end of the block lets the answer through.
    testing::DeliveryHold hold;
    ad.loadAd(AdRequest{});
    EXPECT_TRUE(ad.isLoading());
    EXPECT_FALSE(ad.isLoaded());
  }
  deliver();
  EXPECT_THAT(log.events(), ElementsAre("loaded"));
  EXPECT_TRUE(log.allOn(AdSimulator::deliveryThread()));
  // Tells real cross-thread delivery apart from a callback made directly inside loadAd(), which
  // would run on the test's own thread.
  EXPECT_NE(AdSimulator::deliveryThread(), std::this_thread::get_id());
  EXPECT_TRUE(ad.isLoaded());
}

TEST_F(RewardedAdTest, FailedLoadsReportTheMessageAndAllowANewLoad) {
  RewardedAd ad("unit/rewarded");
  record(ad);
  AdSimulator::setLoadFails(AdSdk::Rewarded, true);
  ad.loadAd(AdRequest{});
  deliver();
  EXPECT_FALSE(ad.isLoaded());
  // The failure switch stays on until it is cleared, unlike the show result, which is used up by
  // one show.
  AdSimulator::setLoadFails(AdSdk::Rewarded, false);
  ad.loadAd(AdRequest{});
  deliver();
  EXPECT_THAT(log.events(), ElementsAre("failedToLoad: No fill", "loaded"));
  EXPECT_TRUE(ad.isLoaded());
}

TEST_F(RewardedAdTest, AnAdWithoutAdUnitNeverLoads) {
  RewardedAd ad("");
  record(ad);
  ad.loadAd(AdRequest{});
  deliver();
  EXPECT_THAT(log.events(), ElementsAre("failedToLoad: Invalid request: no ad unit identifier"));
  EXPECT_FALSE(ad.isLoaded());
}

TEST_F(RewardedAdTest, LoadingTwiceAsksOnce) {
  RewardedAd ad("unit/rewarded");
  record(ad);
  ad.loadAd(AdRequest{});
  // No wait comes between the two calls, so the second may find the load pending or already
  // answered. One "loaded" is expected in both cases.
  ad.loadAd(AdRequest{});
  deliver();
  ad.loadAd(AdRequest{});  // already loaded
  deliver();
  EXPECT_THAT(log.events(), ElementsAre("loaded"));
}

TEST_F(RewardedAdTest, ShowingWhatIsNotLoadedFailsToShow) {
  RewardedAd ad("unit/rewarded");
  record(ad);
  ad.show();
  deliver();
  EXPECT_THAT(log.events(), ElementsAre("failedToShow: The ad is not ready to be shown"));
}

struct ShowCase {
  const char* name;
  // The result given to the simulator, and below it the events the show must cause; the "loaded"
  // from the load before it is left out and added by the test body.
  ShowResult result;
  std::vector<std::string> events;
};

// GoogleTest finds this by argument lookup and prints the row's name in failure messages instead
// of the raw contents.
void PrintTo(const ShowCase& c, std::ostream* out) { *out << c.name; }

class RewardedAdShowTest : public RewardedAdTest, public ::testing::WithParamInterface<ShowCase> {};

TEST_P(RewardedAdShowTest, AShowUsesTheAdUpAndReportsHowItEnded) {
  RewardedAd ad("unit/rewarded");
  record(ad);
  ad.loadAd(AdRequest{});
  deliver();
  AdSimulator::setNextShowResult(AdSdk::Rewarded, GetParam().result);
  ad.show();
  // The ad counts as used up as soon as show() returns, before any of its events need to have
  // arrived.
  EXPECT_FALSE(ad.isLoaded());
  deliver();
  std::vector<std::string> expected = {"loaded"};
  expected.insert(expected.end(), GetParam().events.begin(), GetParam().events.end());
  EXPECT_THAT(log.events(), ElementsAreArray(expected));
  EXPECT_TRUE(log.allOn(AdSimulator::deliveryThread()));
}

INSTANTIATE_TEST_SUITE_P(
    Results, RewardedAdShowTest,
    ::testing::Values(ShowCase{"Finished", ShowResult::Finished, {"opening", "reward 10 coins", "closed"}},
                      ShowCase{"Skipped", ShowResult::Skipped, {"opening", "closed"}},
                      ShowCase{"Failed", ShowResult::Failed, {"failedToShow: Playback failed"}}),
    [](const auto& row) { return std::string(row.param.name); });

TEST_F(RewardedAdTest, TheChosenResultHoldsForOneShowOnly) {
  RewardedAd ad("unit/rewarded");
  record(ad);
  // Set once before the loop: the first pass is skipped and gives no reward, while the second
  // falls back to the simulator's default, a finished show with 10 coins.
  AdSimulator::setNextShowResult(AdSdk::Rewarded, ShowResult::Skipped);
  for (int i = 0; i < 2; ++i) {
    ad.loadAd(AdRequest{});
    deliver();
    ad.show();
    deliver();
  }
  EXPECT_THAT(log.events(),
              ElementsAre("loaded", "opening", "closed", "loaded", "opening", "reward 10 coins", "closed"));
}

TEST_F(RewardedAdTest, AnAdDroppedBeforeItsAnswerHearsNothing) {
  // Declared outside the inner block so that it outlives the ad. The answer is released only after
  // the ad's destructor has run, and it must then reach none of the recorded callbacks.
  testing::DeliveryHold hold;  // the answer is still queued when the ad goes away
  {
    RewardedAd ad("unit/rewarded");
    record(ad);
    ad.loadAd(AdRequest{});
  }
  hold.release();
  deliver();
  EXPECT_TRUE(log.events().empty());
}

}  // namespace
}  // namespace sl
