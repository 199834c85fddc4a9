/*
 * Drives two advert SDKs and pays one pending reward for a watched video. onStart creates the
 * rewarded ad, hooks up its events and schedules the first load and the video-ads set-up. SDK
 * answers arrive on other threads, pass through mainThread_ and are handled in onUpdate, where an
 * earned reward or a finished video ends in RewardGiven. The run-wide isCash flag links the parts:
 * it must be set before RewardAmount has an effect, and paying clears it.
 */
#include "ads/AdmobManager.h"

#include <sstream>
#include <stdexcept>

#include "core/GlobalValue.h"
#include "platform/ads/AdSettings.h"
#include "platform/ads/VideoAds.h"
#include "platform/engine/ContentError.h"
#include "platform/engine/Log.h"

namespace sl {

void AdmobManager::reflect(Reflect<AdmobManager>& r) {
  reflectSingleton(r);
  r.field("GameID", &AdmobManager::GameID)
      .field("rewardedVideoPlacement", &AdmobManager::rewardedVideoPlacement)
      .field("testAds", &AdmobManager::testAds)
      .field("rewardVideoAdId", &AdmobManager::rewardVideoAdId)
      .runtimeField("cashReward", &AdmobManager::cashReward)
      .op("RequestRewardBasedVideo", &AdmobManager::RequestRewardBasedVideo)
      .op("ShowRewardedVideo", &AdmobManager::ShowRewardedVideo)
      .op("RewardAmount", &AdmobManager::RewardAmount)
      .op("RewardGiven", &AdmobManager::RewardGiven)
      .op("LogEvent", &AdmobManager::LogEvent);
}

AdmobManager::AdmobManager() {
  try {
    // The load comes before the assignments, so a ContentError leaves all three fields at their
    // defaults: empty identifiers and testAds false.
    std::shared_ptr<const AdSettings> settings = AdSettings::load();
    GameID = settings->videoAdsGameId;
    testAds = settings->testMode;
    rewardVideoAdId = settings->rewardedAdUnit;
  } catch (const ContentError& error) {
    // Without settings the SDKs refuse the empty identifiers and say so; the game goes on.
    Log::warning(std::string("AdmobManager: ") + error.what());
  }
}

AdmobManager::~AdmobManager() { unsubscribe(); }

void AdmobManager::onStart() {
  // Decided here and not in the constructor, because a scene may change testAds in between. If the
  // load fails, rewardVideoAdId keeps its earlier value.
  if (testAds) {
    try {
      rewardVideoAdId = AdSettings::load()->testRewardedAdUnit;
    } catch (const ContentError& error) {
      Log::warning(std::string("AdmobManager: no test ad unit: ") + error.what());
    }
  }
  rewardedAd = std::make_unique<RewardedAd>(rewardVideoAdId);
  // The handlers must be attached before the first load is requested, or its outcome could go
  // unreported.
  subscribe();
  invoke("RequestRewardBasedVideo", 2.f);
  startRoutine(InitVideoAds(3.f));
}

// Queued SDK answers wait for this step, so a reward is paid here and not at the moment the SDK
// reports it.
void AdmobManager::onUpdate() { mainThread_.runPending(); }

void AdmobManager::onDestroy() { unsubscribe(); }

Routine AdmobManager::InitVideoAds(float seconds) {
  co_await WaitSeconds{seconds};
  // Registered before initialize, so that no callback from the set-up is missed.
  VideoAds::addListener(this);
  // Lets unsubscribe remove the listener only if it was added; the manager may be destroyed before
  // the delay has passed.
  listening_ = true;
  VideoAds::initialize(GameID, testAds);
}

void AdmobManager::subscribe() {
  // The handlers run on the SDK's thread and only queue the work; `this` outlives them, since
  // dropping the ad or removing the listener waits for a running handler and stops later ones.
  RewardedAdEvents& events = rewardedAd->events();
  events.loaded.add([this] { mainThread_.post([this] { HandleRewardedAdLoaded(); }); });
  // The message is captured by value, since the reference may no longer be valid when the main
  // thread gets to the queued work.
  events.failedToLoad.add([this](const std::string& message) {
    mainThread_.post([this, message] { HandleRewardedAdFailedToLoad(message); });
  });
  events.opening.add([this] { mainThread_.post([this] { HandleRewardedAdOpening(); }); });
  events.failedToShow.add([this](const std::string& message) {
    mainThread_.post([this, message] { HandleRewardedAdFailedToShow(message); });
  });
  events.userEarnedReward.add(
      [this](const Reward& reward) { mainThread_.post([this, reward] { HandleUserEarnedReward(reward); }); });
  events.closed.add([this] { mainThread_.post([this] { HandleRewardedAdClosed(); }); });
}

// Reached from both onDestroy and the destructor. The cleared flag and the emptied pointer make
// the second call do nothing.
void AdmobManager::unsubscribe() {
  if (listening_) VideoAds::removeListener(this);
  listening_ = false;
  rewardedAd.reset();
}

void AdmobManager::RequestRewardBasedVideo() {
  if (!rewardedAd) return;  // before set-up: the set-up schedules the first load itself
  AdRequest request;
  if (!rewardedAd->isLoaded()) rewardedAd->loadAd(request);
}

bool AdmobManager::HasVideo() const { return VideoAds::isReady() || (rewardedAd && rewardedAd->isLoaded()); }

void AdmobManager::ShowRewardedVideo() {
  try {
    if (VideoAds::isReady()) {
      VideoAds::show(rewardedVideoPlacement);
      return;
    }
    // Caught by the handler below, so a press that comes too early ends as a log line and not as
    // an exception in the caller.
    if (!rewardedAd) throw std::logic_error("the rewarded ad does not exist before the manager's first frame");
    if (rewardedAd->isLoaded()) {
      rewardedAd->show();
      return;
    }
    // Drops a delayed load that is still waiting, as the next line makes the same request at once.
    cancelInvoke("RequestRewardBasedVideo");
    RequestRewardBasedVideo();
  } catch (const std::exception& error) {
    Log::info(std::string("Exception Generated") + error.what());
  }
}

void AdmobManager::RewardAmount(int val) {
  // Without a pending reward the amount is ignored, so callers set isCash first, as WatchADClick
  // does.
  if (isCash()) cashReward = val;
}

void AdmobManager::RewardGiven() {
  if (!isCash()) return;
  // Cleared before paying, so a second report pays nothing. With 50 coins pending, an
  // earned-reward event followed by a finished video adds 50, not 100.
  isCash() = false;
  GlobalValue::AddTotalCoins(cashReward);
}

void AdmobManager::LogEvent(const std::string& Message) {
  try {
    Log::info("Logging firebase Event: " + Message);
  } catch (const std::exception& error) {
    Log::info(std::string("Exception") + error.what());
  }
}

void AdmobManager::HandleRewardedAdLoaded() { Log::info("HandleRewardedAdLoaded event received"); }

void AdmobManager::HandleRewardedAdFailedToLoad(const std::string& message) {
  Log::info("HandleRewardedAdFailedToLoad event received with message: " + message);
}

void AdmobManager::HandleRewardedAdOpening() { Log::info("HandleRewardedAdOpening event received"); }

void AdmobManager::HandleRewardedAdFailedToShow(const std::string& message) {
  Log::info("HandleRewardedAdFailedToShow event received with message: " + message);
}

void AdmobManager::HandleUserEarnedReward(const Reward& reward) {
  // The SDK's amount is only reported; the pending reward decides what is paid.
  std::ostringstream amount;
  amount << reward.amount;
  Log::info("HandleRewardedAdRewarded event received for " + amount.str() + " " + reward.type);
  RewardGiven();
}

void AdmobManager::HandleRewardedAdClosed() { Log::info("HandleRewardedAdClosed event received"); }

void AdmobManager::OnVideoAdsReady(const std::string&) {}
void AdmobManager::OnVideoAdsDidError(const std::string&) {}
void AdmobManager::OnVideoAdsDidStart(const std::string&) {}

void AdmobManager::OnVideoAdsDidFinish(const std::string&, ShowResult result) {
  // A finished video of any placement counts.
  mainThread_.post([this, result] { handleVideoFinished(result); });
}

// Failed and Skipped leave isCash set, so the reward stays pending and a later finished video can
// still pay it.
void AdmobManager::handleVideoFinished(ShowResult result) {
  switch (result) {
    case ShowResult::Failed: Log::warning("The ad did not finish due to an error."); break;
    case ShowResult::Skipped: Log::info("The rewarded video was skipped: no coins paid."); break;
    case ShowResult::Finished:
      Log::info("The rewarded video finished: paying the reward.");
      RewardGiven();
      break;
  }
}

}  // namespace sl
