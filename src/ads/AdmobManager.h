#pragma once
#include <memory>
#include <string>

#include "ads/MainThreadQueue.h"
#include "core/Singleton.h"
#include "platform/ads/RewardedAd.h"
#include "platform/ads/VideoAdsListener.h"
#include "platform/engine/GameState.h"
#include "platform/engine/Reflect.h"

namespace sl {

// Pays coins for watched rewarded videos: shows a video from whichever advertising SDK is ready
// and, when an SDK reports it watched, adds the pending reward to "TotalCoins". Also writes the
// game's analytics event names to the log. One for the whole run.
//
// Both SDKs answer on their own thread; every answer is queued and handled on the main thread
// in this component's per-frame step, so the store and the components are only touched there.
class AdmobManager : public Singleton<AdmobManager>, public VideoAdsListener {
public:
  static void reflect(Reflect<AdmobManager>& r);

  // The identifiers and test mode start as the shipped advert settings say; a scene may set
  // its own.
  AdmobManager();
  ~AdmobManager() override;

  // The game's identifier at the video-ads SDK.
  std::string GameID;
  std::string rewardedVideoPlacement = "rewardedVideo";
  // Test adverts: the ads SDK's published test ad unit, and the video-ads SDK in test mode.
  bool testAds = false;
  // The ads SDK's rewarded ad unit.
  std::string rewardVideoAdId;
  // Created by the set-up before the first frame.
  std::unique_ptr<RewardedAd> rewardedAd;
  // Coins the pending reward pays.
  int cashReward = 0;
  // A reward is pending; lives for the run, not stored.
  struct RunState {
    bool isCash = false;
  };
  static bool& isCash() { return gameState<RunState>().isCash; }

  void onStart() override;
  void onUpdate() override;
  void onDestroy() override;

  // Loads the rewarded ad with a default request unless it is loaded. Also a delayed call.
  void RequestRewardBasedVideo();
  // The video-ads placement when that SDK is ready, else the loaded rewarded ad, else only a
  // new load: nothing shown, nothing paid, the reward stays pending.
  void ShowRewardedVideo();
  // Whether a press would show a video now (either SDK has one ready).
  bool HasVideo() const;
  // Sets the pending reward's amount while one is pending.
  void RewardAmount(int val);
  // Pays the pending reward once.
  void RewardGiven();
  void LogEvent(const std::string& Message);

  // The rewarded ad's events, on the main thread.
  void HandleRewardedAdLoaded();
  void HandleRewardedAdFailedToLoad(const std::string& message);
  void HandleRewardedAdOpening();
  void HandleRewardedAdFailedToShow(const std::string& message);
  void HandleUserEarnedReward(const Reward& reward);
  void HandleRewardedAdClosed();

  // The video-ads SDK's callbacks, on its thread.
  void OnVideoAdsReady(const std::string& placementId) override;
  void OnVideoAdsDidError(const std::string& message) override;
  void OnVideoAdsDidStart(const std::string& placementId) override;
  void OnVideoAdsDidFinish(const std::string& placementId, ShowResult result) override;

private:
  Routine InitVideoAds(float seconds);
  void subscribe();
  void unsubscribe();
  void handleVideoFinished(ShowResult result);

  MainThreadQueue mainThread_;
  bool listening_ = false;
};

}  // namespace sl
