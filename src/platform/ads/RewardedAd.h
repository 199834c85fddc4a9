#pragma once
#include <memory>
#include <string>

#include "platform/ads/AdRequest.h"
#include "platform/ads/SdkEvent.h"

namespace sl {

// What a watched rewarded advert says it is worth.
struct Reward {
  double amount = 0;
  std::string type;
};

// The six things a rewarded advert tells its owner. Raised on the SDK's delivery thread, never
// on the game's main thread: handlers must hand the work over before touching game state.
struct RewardedAdEvents {
  SdkEvent<> loaded;
  SdkEvent<const std::string&> failedToLoad;  // the SDK's message
  SdkEvent<> opening;
  SdkEvent<const std::string&> failedToShow;  // the SDK's message
  SdkEvent<const Reward&> userEarnedReward;
  SdkEvent<> closed;
};

// One rewarded advert of the ads SDK, for one ad unit: load it, ask whether it is loaded, show it
// once. A shown advert is used up; the owner loads the next one when it wants one.
class RewardedAd {
public:
  explicit RewardedAd(std::string adUnitId);
  // Unsubscribes every handler first, so none runs once the advert is gone.
  ~RewardedAd();
  RewardedAd(const RewardedAd&) = delete;
  RewardedAd& operator=(const RewardedAd&) = delete;

  const std::string& adUnitId() const { return adUnitId_; }
  RewardedAdEvents& events();

  // Starts a load unless one is running or an advert is already loaded; answers with loaded or
  // failedToLoad.
  void loadAd(const AdRequest& request);
  bool isLoaded() const;
  bool isLoading() const;
  // Plays the loaded advert: opening, then userEarnedReward when watched to the end, then closed;
  // failedToShow when nothing is loaded or playback fails.
  void show();

private:
  struct State;
  std::string adUnitId_;
  std::shared_ptr<State> state_;
};

}  // namespace sl
