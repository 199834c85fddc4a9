/*
 * Checks the static VideoAds interface: initialising, readiness, showing, listeners and reset,
 * with the ad simulator playing the SDK. Initialising starts a load, a ready video is used up by a
 * show, and the next load follows without being asked for. The listener writes each callback as
 * one line of text, so a test compares the complete sequence after deliver() has waited for the
 * simulator. VideoAds and the simulator both keep global state, and the fixture resets the two
 * before and after each test.
 */
#include "platform/ads/VideoAds.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "platform/ads/AdEventLog.h"
#include "platform/ads/AdSimulator.h"
#include "platform/ads/AdsRegistration.h"
#include "platform/ads/VideoAdsListener.h"

namespace sl {
namespace {

using testing::AdEventLog;
using ::testing::ElementsAre;
using ::testing::ElementsAreArray;

// Puts the placement, message or result into the text of each entry, so one ordered comparison
// covers both the calls and their arguments.
class RecordingListener : public VideoAdsListener {
public:
  void OnVideoAdsReady(const std::string& p) override { log.add("ready " + p); }
  void OnVideoAdsDidError(const std::string& m) override { log.add("error: " + m); }
  void OnVideoAdsDidStart(const std::string& p) override { log.add("start " + p); }
  void OnVideoAdsDidFinish(const std::string& p, ShowResult r) override {
    log.add("finish " + p + " " + showResultName(r));
  }
  AdEventLog log;
};

// The shipped advert settings name one placement, "rewardedVideo".
class VideoAdsTest : public ::testing::Test {
protected:
  void SetUp() override {
    registerAdsPlatform();
    AdSimulator::reset();
    VideoAds::reset();
    AdSimulator::setLoadDelay(AdSdk::Video, 0);
    // Registration comes after VideoAds::reset(), in the same order as in the test that resets
    // halfway. What is handed over is a plain pointer to a fixture member, so TearDown resets
    // VideoAds while that member still exists.
    VideoAds::addListener(&listener);
  }
  void TearDown() override {
    AdSimulator::reset();
    VideoAds::reset();
  }
  void deliver() { ASSERT_TRUE(AdSimulator::waitIdle()); }
  // Returns only after the first load has been answered, so the log already holds either "ready
  // rewardedVideo" or the load's error.
  void initialise() {
    VideoAds::initialize("game-1", true);
    deliver();
  }

  RecordingListener listener;
};

TEST_F(VideoAdsTest, InitialisingLoadsAVideoForTheGamesPlacements) {
  EXPECT_FALSE(VideoAds::isReady());
  VideoAds::initialize("game-1", true);
  // The initialised flag, game identifier and test mode are readable straight after the call. Only
  // the video has to wait for delivery.
  EXPECT_TRUE(VideoAds::isInitialized());
  EXPECT_EQ(VideoAds::gameId(), "game-1");
  EXPECT_TRUE(VideoAds::testMode());
  deliver();
  EXPECT_THAT(listener.log.events(), ElementsAre("ready rewardedVideo"));
  EXPECT_TRUE(listener.log.allOn(AdSimulator::deliveryThread()));
  EXPECT_TRUE(VideoAds::isReady());
  EXPECT_TRUE(VideoAds::isReady("rewardedVideo"));
  // A name the settings do not list is simply not ready; asking about it adds no error to the log.
  EXPECT_FALSE(VideoAds::isReady("interstitial"));
}

TEST_F(VideoAdsTest, OnlyTheFirstInitialisationCounts) {
  initialise();
  // Both arguments differ from the first call, so a second initialisation that took effect would
  // show in the identifier, in the test mode or as another "ready" entry.
  VideoAds::initialize("game-2", false);
  deliver();
  EXPECT_EQ(VideoAds::gameId(), "game-1");
  EXPECT_TRUE(VideoAds::testMode());
  EXPECT_THAT(listener.log.events(), ElementsAre("ready rewardedVideo"));
}

TEST_F(VideoAdsTest, AFailedLoadIsRetriedWhenTheGameNextAsks) {
  AdSimulator::setLoadFails(AdSdk::Video, true);
  initialise();
  AdSimulator::setLoadFails(AdSdk::Video, false);
  // This query is also the trigger: it answers false for now but starts a new load, which succeeds
  // because the failure switch was cleared just above. Without the call, the wait below would have
  // nothing to deliver.
  EXPECT_FALSE(VideoAds::isReady());
  deliver();
  EXPECT_THAT(listener.log.events(),
              ElementsAre("error: No fill: no video available for this game", "ready rewardedVideo"));
  EXPECT_TRUE(VideoAds::isReady());
}

TEST_F(VideoAdsTest, AShowWithNothingReadyFailsAndFetchesAVideo) {
  AdSimulator::setLoadFails(AdSdk::Video, true);
  initialise();
  AdSimulator::setLoadFails(AdSdk::Video, false);
  // One failed show gives an error and then a "finish" with the failed result, so a caller waiting
  // for the finish is not left hanging. The load it starts adds the last "ready".
  VideoAds::show("rewardedVideo");
  deliver();
  EXPECT_THAT(listener.log.events(), ElementsAre("error: No fill: no video available for this game",
                                                 "error: Placement \"rewardedVideo\" is not ready",
                                                 "finish rewardedVideo failed", "ready rewardedVideo"));
}

TEST_F(VideoAdsTest, AnEmptyGameIdentifierIsRefused) {
  VideoAds::initialize("", false);
  deliver();
  EXPECT_FALSE(VideoAds::isInitialized());
  EXPECT_THAT(listener.log.events(), ElementsAre("error: Invalid game identifier"));
}

TEST_F(VideoAdsTest, ShowingBeforeInitialisationOrAnUnknownPlacementFails) {
  VideoAds::show("rewardedVideo");
  // Delivers the refusal before initialising, so that its two entries stand ahead of "ready
  // rewardedVideo" in the expected order.
  deliver();
  initialise();
  VideoAds::show("interstitial");
  deliver();
  EXPECT_THAT(
      listener.log.events(),
      ElementsAre("error: The video-ads SDK is not initialised", "finish rewardedVideo failed", "ready rewardedVideo",
                  "error: Unknown placement \"interstitial\"", "finish interstitial failed"));
  EXPECT_TRUE(VideoAds::isReady()) << "the ready video is still there";
}

struct VideoShowCase {
  const char* name;
  ShowResult result;
  // Only what the show itself reports. The "ready" entries before and after it are the same for
  // each result and are added in the test body.
  std::vector<std::string> events;
};

void PrintTo(const VideoShowCase& c, std::ostream* out) { *out << c.name; }

class VideoAdsShowTest : public VideoAdsTest, public ::testing::WithParamInterface<VideoShowCase> {};

TEST_P(VideoAdsShowTest, AShowReportsItsResultAndTheNextVideoLoads) {
  initialise();
  AdSimulator::setNextShowResult(AdSdk::Video, GetParam().result);
  {
    // The next video loads by itself after a show. Holding delivery keeps its answer back, since
    // with no load delay isReady() could otherwise be true again before the check.
    testing::DeliveryHold hold;
    VideoAds::show("rewardedVideo");
    EXPECT_FALSE(VideoAds::isReady()) << "the shown video is used up";
  }
  deliver();
  std::vector<std::string> expected = {"ready rewardedVideo"};
  expected.insert(expected.end(), GetParam().events.begin(), GetParam().events.end());
  // The second "ready" is expected even after failed playback: a video is spent and replaced
  // whatever the result.
  expected.push_back("ready rewardedVideo");
  EXPECT_THAT(listener.log.events(), ElementsAreArray(expected));
  EXPECT_TRUE(VideoAds::isReady());
}

INSTANTIATE_TEST_SUITE_P(
    Results, VideoAdsShowTest,
    ::testing::Values(
        VideoShowCase{"Finished", ShowResult::Finished, {"start rewardedVideo", "finish rewardedVideo finished"}},
        VideoShowCase{"Skipped", ShowResult::Skipped, {"start rewardedVideo", "finish rewardedVideo skipped"}},
        VideoShowCase{"Failed", ShowResult::Failed, {"error: Video playback failed", "finish rewardedVideo failed"}}),
    [](const auto& row) { return std::string(row.param.name); });

TEST_F(VideoAdsTest, ARemovedListenerIsNotCalled) {
  RecordingListener other;
  VideoAds::addListener(&other);
  VideoAds::removeListener(&listener);
  initialise();
  EXPECT_TRUE(listener.log.events().empty());
  EXPECT_THAT(other.log.events(), ElementsAre("ready rewardedVideo"));
  // The second listener is a local that dies before TearDown runs, so it has to be taken out here
  // or VideoAds would be left with a dangling pointer.
  VideoAds::removeListener(&other);
}

TEST_F(VideoAdsTest, AnswersFromBeforeAResetAreDropped) {
  // The hold must exist before initialize(), or the answer could be delivered ahead of the reset.
  testing::DeliveryHold hold;  // the load's answer is still queued at the reset
  VideoAds::initialize("game-1", true);
  VideoAds::reset();
  // Listens again after the reset, so that a stale answer would be written down. Otherwise an
  // empty log might only mean that nobody was listening.
  VideoAds::addListener(&listener);
  hold.release();
  deliver();
  EXPECT_TRUE(listener.log.events().empty());
  EXPECT_FALSE(VideoAds::isReady());
}

}  // namespace
}  // namespace sl
