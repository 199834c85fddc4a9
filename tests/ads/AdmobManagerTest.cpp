/*
 * Exercises the advert manager against simulated rewarded-ad and video SDKs, from scheduled
 * start-up to the paying of coins. The fixture gives each test its own preference store and a
 * reset simulator, then loads a small scene with the manager and a watch-ad button. A test presses
 * the button, waits for the simulated providers and runs a frame so the manager can handle their
 * answers, and then checks the log and the coin balance. A reward is checked only after that
 * frame, since answers are not paid on arrival.
 */
#include "ads/AdmobManager.h"

#include <climits>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <thread>

#include "ads/AdsModule.h"
#include "ads/WatchAd.h"
#include "core/GlobalValue.h"
#include "platform/ads/AdEventLog.h"
#include "platform/ads/AdSimulator.h"
#include "platform/ads/VideoAds.h"
#include "platform/engine/Content.h"
#include "platform/store/KeyValueStore.h"
#include "platform/store/Prefs.h"
#include "testing/EngineFixture.h"

namespace sl {
namespace {

// A menu with the manager and a watch-ad button. The shipped advert settings give the test ad
// unit "simulated-test/rewarded" and the placement "rewardedVideo".
std::string menuScene(bool testAds) {
  // The scene's identifiers differ from those in the advert settings, so a test can tell which
  // source the manager used.
  return std::string(R"({"name": "Test", "objects": [
    {"name": "AdmobManager", "components": [{"type": "AdmobManager", "GameID": "game-1",
      "rewardVideoAdId": "unit/real", "testAds": )") +
         (testAds ? "true" : "false") + R"(}]},
    {"name": "btnWatchAd", "components": [{"type": "WatchAd"}]}
  ]})";
}

class AdmobManagerTest : public testing::EngineTest {
protected:
  void SetUp() override {
    // Component types have to be registered before a scene names them.
    registerAdsModule();
    store = KeyValueStore::open(folder.path() / "prefs.sqlite3");
    ASSERT_TRUE(store);
    Prefs::use(store.get());
    // The simulators keep static state, so it is cleared both before and after each test. The load
    // delays are set after the reset, which could otherwise undo them.
    AdSimulator::reset();
    VideoAds::reset();
    AdSimulator::setLoadDelay(AdSdk::Rewarded, 0);
    AdSimulator::setLoadDelay(AdSdk::Video, 0);
  }
  void TearDown() override {
    AdSimulator::reset();
    VideoAds::reset();
    // Detached here because the store is destroyed with the fixture, and Prefs would be left
    // pointing at it.
    Prefs::use(nullptr);
  }

  void open(bool testAds = false) {
    loadScene(menuScene(testAds));
    // The manager creates its rewarded ad in its first frame, so tests can use it only after this.
    frames(1);
    manager = engine().find("AdmobManager")->getComponent<AdmobManager>();
    ASSERT_NE(manager, nullptr);
  }
  // Lets the providers answer, then one frame for the manager to handle the answers.
  void answer() {
    ASSERT_TRUE(AdSimulator::waitIdle());
    frames(1);
  }
  // Both SDKs have a video: the first load (2 s) and the video-ads set-up (3 s) have answered.
  void bothReady() {
    // Just past the later of the two timers, so both requests have gone out before their answers
    // are awaited.
    seconds(3.1);
    answer();
    ASSERT_TRUE(VideoAds::isReady());
    ASSERT_TRUE(manager->rewardedAd->isLoaded());
  }
  void press(int coins) { engine().find("btnWatchAd")->getComponent<WatchAd>()->WatchADClick(coins); }
  bool logged(const std::string& line) { return log().contains(line); }

  // Declared before the store so that it is destroyed after it: the database closes while its
  // folder still exists.
  testing::TempFolder folder;
  std::unique_ptr<KeyValueStore> store;
  AdmobManager* manager = nullptr;
};

TEST_F(AdmobManagerTest, TheFirstLoadComesAfterTwoSecondsAndTheVideoSdkStartsAfterThree) {
  open();
  EXPECT_EQ(manager->rewardedAd->adUnitId(), "unit/real");
  // The waits add up to 1.9, 2.1, 2.8 and 3.0 seconds, which puts a check on either side of each
  // start.
  seconds(1.9);
  EXPECT_FALSE(logged("rewarded ad: load \"unit/real\""));
  seconds(0.2);
  EXPECT_TRUE(logged("rewarded ad: load \"unit/real\""));
  seconds(0.7);
  EXPECT_FALSE(VideoAds::isInitialized());
  seconds(0.2);
  EXPECT_TRUE(VideoAds::isInitialized());
  EXPECT_EQ(VideoAds::gameId(), "game-1");
  EXPECT_FALSE(VideoAds::testMode());
}

TEST_F(AdmobManagerTest, TestModeUsesThePublishedTestAdUnitAndTheVideoSdksTestMode) {
  open(true);
  // The scene asked for "unit/real"; test mode must replace it both in the manager's field and in
  // the ad already created from it.
  EXPECT_EQ(manager->rewardVideoAdId, "simulated-test/rewarded");
  EXPECT_EQ(manager->rewardedAd->adUnitId(), "simulated-test/rewarded");
  seconds(3.1);
  EXPECT_TRUE(logged("rewarded ad: load \"simulated-test/rewarded\""));
  EXPECT_TRUE(VideoAds::testMode());
}

TEST_F(AdmobManagerTest, WithBothReadyThePressShowsTheVideoPlacementAndPaysOnFinish) {
  open();
  bothReady();
  press(50);
  // When both kinds are loaded the video goes first, and the rewarded ad must not be used up by
  // the same press.
  EXPECT_TRUE(logged("video ads: show \"rewardedVideo\" (finished)"));
  EXPECT_FALSE(logged("rewarded ad: show \"unit/real\" (finished)"));
  EXPECT_TRUE(manager->rewardedAd->isLoaded()) << "the rewarded ad stays for a later press";
  answer();
  EXPECT_EQ(GlobalValue::TotalCoins(), 50);
  EXPECT_TRUE(logged("The rewarded video finished: paying the reward."));
}

TEST_F(AdmobManagerTest, APaymentOnABalanceNearTheLargestIntStopsThere) {
  // Only 20 coins of room are left, so adding 50 would overflow an int; the balance must stop at
  // the maximum instead of wrapping to a negative number.
  GlobalValue::SetTotalCoins(INT_MAX - 20);
  open();
  bothReady();
  press(50);
  answer();
  EXPECT_EQ(GlobalValue::TotalCoins(), INT_MAX);
}

TEST_F(AdmobManagerTest, APressWithNothingReadyOnlyStartsALoadAndTheNextPressShows) {
  // With no video to fall back on, the presses below depend on the rewarded ad alone.
  AdSimulator::setLoadFails(AdSdk::Video, true);
  open();
  // This comes before the two-second timer, so nothing is loaded yet and the press itself has to
  // start the load.
  press(25);
  EXPECT_TRUE(logged("rewarded ad: load \"unit/real\""));
  EXPECT_TRUE(AdmobManager::isCash()) << "the reward stays pending";
  answer();
  EXPECT_TRUE(logged("HandleRewardedAdLoaded event received"));
  EXPECT_FALSE(manager->isInvoking("RequestRewardBasedVideo")) << "the scheduled first load was cancelled";
  EXPECT_EQ(GlobalValue::TotalCoins(), 0);

  seconds(3.1);  // the video SDK starts, but has no fill
  answer();
  press(25);
  EXPECT_TRUE(logged("rewarded ad: show \"unit/real\" (finished)"));
  answer();
  EXPECT_TRUE(logged("HandleRewardedAdOpening event received"));
  EXPECT_TRUE(logged("HandleRewardedAdRewarded event received for 10 coins"));
  EXPECT_TRUE(logged("HandleRewardedAdClosed event received"));
  // Two presses of 25 pay 25, not 50: a pending amount is replaced, not added to. The 10 coins
  // reported by the SDK are ignored.
  EXPECT_EQ(GlobalValue::TotalCoins(), 25) << "the pending amount, not the SDK's";
}

TEST_F(AdmobManagerTest, AFinishedVideoPaysTheLatestPressOnce) {
  open();
  bothReady();
  AdSimulator::setNextShowResult(AdSdk::Video, ShowResult::Skipped);
  press(30);
  answer();
  EXPECT_EQ(GlobalValue::TotalCoins(), 0);
  EXPECT_TRUE(logged("The rewarded video was skipped: no coins paid."));
  press(50);
  answer();
  // The skipped 30 is not carried over, otherwise this would be 80.
  EXPECT_EQ(GlobalValue::TotalCoins(), 50);
  // A second report of a finished video without a new press pays nothing.
  manager->OnVideoAdsDidFinish("rewardedVideo", ShowResult::Finished);
  frames(2);
  EXPECT_EQ(GlobalValue::TotalCoins(), 50);
}

TEST_F(AdmobManagerTest, AfterASkipALaterFinishedVideoPaysThePendingAmount) {
  open();
  bothReady();
  AdSimulator::setNextShowResult(AdSdk::Video, ShowResult::Skipped);
  press(40);
  answer();
  EXPECT_EQ(GlobalValue::TotalCoins(), 0);
  // The skip left the 40 pending, so a finished video pays it even though no new press set an
  // amount.
  manager->ShowRewardedVideo();  // the next video, without a new amount
  answer();
  EXPECT_EQ(GlobalValue::TotalCoins(), 40);
}

TEST_F(AdmobManagerTest, FailuresArePaidNothingAndLogged) {
  AdSimulator::setLoadFails(AdSdk::Rewarded, true);
  open();
  seconds(3.1);
  answer();
  EXPECT_TRUE(logged("HandleRewardedAdFailedToLoad event received with message: No fill"));
  // The rewarded ad has no fill, so the press goes to the video, and this makes that one fail as
  // well.
  AdSimulator::setNextShowResult(AdSdk::Video, ShowResult::Failed);
  press(20);
  answer();
  EXPECT_TRUE(logged("The ad did not finish due to an error."));
  EXPECT_EQ(GlobalValue::TotalCoins(), 0);
  // A failure leaves the reward pending, just as a skip does.
  EXPECT_TRUE(AdmobManager::isCash());
}

TEST_F(AdmobManagerTest, ARewardFromTheSdksThreadIsPaidOnTheMainThreadExactlyOnce) {
  GlobalValue::SetTotalCoins(7);
  open();
  // Flag and amount are set by hand in place of a press, so no simulated show adds a report of its
  // own.
  AdmobManager::isCash() = true;
  manager->RewardAmount(15);
  std::thread sdkThread([&] {
    manager->OnVideoAdsDidFinish("rewardedVideo", ShowResult::Finished);
    manager->OnVideoAdsDidFinish("rewardedVideo", ShowResult::Finished);
  });
  // Joining first makes sure both reports have arrived, while no frame has run yet to pay them.
  sdkThread.join();
  EXPECT_EQ(GlobalValue::TotalCoins(), 7) << "nothing is paid off the main thread";
  frames(1);
  // The starting 7 plus one payment of 15; paying both reports would give 37.
  EXPECT_EQ(GlobalValue::TotalCoins(), 22);
  frames(3);
  EXPECT_EQ(GlobalValue::TotalCoins(), 22);
  EXPECT_FALSE(AdmobManager::isCash());
}

TEST_F(AdmobManagerTest, AManagerGoneBeforeTheAnswerHearsNothing) {
  open();
  bothReady();
  {
    // Holds the video's answer back until the block ends, so it arrives after the manager is
    // destroyed. The fixture's manager pointer must not be used after that.
    testing::DeliveryHold hold;
    press(60);
    destroy(&manager->gameObject());
    frames(1);
  }
  ASSERT_TRUE(AdSimulator::waitIdle());
  frames(1);
  EXPECT_EQ(GlobalValue::TotalCoins(), 0);
}

TEST_F(AdmobManagerTest, AVideoFinishingAfterASceneChangePaysOnceThroughTheSurvivingManager) {
  // Every screen carries a surviving manager; the later copies remove themselves.
  const std::string screen = R"({"name": "Screen", "objects": [
    {"name": "AdmobManager", "components": [{"type": "AdmobManager", "dontDestroy": true}]},
    {"name": "btnWatchAd", "components": [{"type": "WatchAd"}]}]})";
  loadScene(screen, "First");
  frames(1);
  // Taken from Instance() because this manager outlives its scene, and the test later compares it
  // with the instance left after the second load.
  manager = AdmobManager::Instance();
  bothReady();
  {
    testing::DeliveryHold hold;  // the video is still playing while the next screen loads
    press(35);
    loadScene(screen, "Second");
    frames(1);
  }
  ASSERT_TRUE(AdSimulator::waitIdle());
  frames(2);
  // The second screen's own copy must have given way to the first, which still holds the pending
  // 35; two live managers could each handle the answer.
  EXPECT_EQ(AdmobManager::Instance(), manager);
  EXPECT_EQ(engine().findObjectsOfType<AdmobManager>().size(), 1u);
  EXPECT_EQ(GlobalValue::TotalCoins(), 35);
}

TEST_F(AdmobManagerTest, APressBeforeTheManagersFirstFrameIsCaughtAndLogged) {
  loadScene(R"({"name": "Test", "objects": [{"name": "btnWatchAd", "components": [{"type": "WatchAd"}]}]})");
  frames(1);
  // No manager is in the scene, so the press creates one whose rewarded ad is still null. The
  // amount and the pending flag are recorded before the failure, as the checks below show.
  press(10);  // makes the manager; its set-up runs only next frame
  EXPECT_TRUE(logged("Exception Generatedthe rewarded ad does not exist before the manager's first frame"));
  EXPECT_TRUE(AdmobManager::isCash());
  EXPECT_EQ(AdmobManager::Instance()->cashReward, 10);
  frames(1);
  EXPECT_NE(AdmobManager::Instance()->rewardedAd, nullptr);
}

TEST_F(AdmobManagerTest, ANewManagerTakesItsIdentifiersFromTheAdvertSettings) {
  loadScene(R"({"name": "Test", "objects": []})");
  // No frames are run before the checks, so the identifiers have to be filled in when the manager
  // is made, not in its first frame.
  AdmobManager* made = AdmobManager::Instance();
  EXPECT_EQ(made->GameID, "sightline-sniper");
  EXPECT_EQ(made->rewardVideoAdId, "sightline-sniper/rewarded-coins");
  EXPECT_EQ(made->rewardedVideoPlacement, "rewardedVideo");
}

TEST_F(AdmobManagerTest, WithoutAdvertSettingsTheSdksRefuseAndTheGameGoesOn) {
  testing::TempFolder emptyContent;
  // Restores the shipped content folder even if an assertion leaves the test early; later tests
  // would otherwise read the empty one. The old path is saved by the member initializer, which
  // runs before the constructor's body changes it.
  struct UseContent {
    std::filesystem::path shipped = Content::directory();
    explicit UseContent(const std::filesystem::path& folder) { Content::setDirectory(folder); }
    ~UseContent() { Content::setDirectory(shipped); }
  } use(emptyContent.path());
  loadScene(R"({"name": "Test", "objects": [{"name": "AdmobManager", "components": [{"type": "AdmobManager"}]},
    {"name": "btnWatchAd", "components": [{"type": "WatchAd"}]}]})");
  frames(1);
  EXPECT_TRUE(logged("AdmobManager: content/assets/AdSettings.json: /: no such file"));
  seconds(3.1);
  answer();
  EXPECT_TRUE(
      logged("HandleRewardedAdFailedToLoad event received with message: Invalid request: no ad unit identifier"));
  // Three seconds have passed, yet without settings the video SDK must stay unstarted, so the
  // press below finds neither kind of ad and pays nothing.
  EXPECT_FALSE(VideoAds::isInitialized());
  press(10);
  answer();
  EXPECT_EQ(GlobalValue::TotalCoins(), 0);
}

TEST_F(AdmobManagerTest, LogEventWritesTheEventName) {
  open();
  manager->LogEvent("Rate_Yes_button_GamePlayScreen");
  EXPECT_TRUE(logged("Logging firebase Event: Rate_Yes_button_GamePlayScreen"));
}

}  // namespace
}  // namespace sl
