/*
 * Turns a button press into a pending reward and a request for a video.
 */
#include "ads/WatchAd.h"

#include "ads/AdmobManager.h"

namespace sl {

void WatchAd::reflect(Reflect<WatchAd>& r) { r.op("WatchADClick", &WatchAd::WatchADClick); }

void WatchAd::WatchADClick(int coins) {
  // Must come first: RewardAmount drops the amount while this is false.
  AdmobManager::isCash = true;
  AdmobManager* manager = AdmobManager::Instance();
  manager->RewardAmount(coins);
  manager->ShowRewardedVideo();
}

}  // namespace sl
