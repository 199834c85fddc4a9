/*
 * Registers the advert components behind a once flag and adds a console describer that reports a
 * manager's pending coins.
 */
#include "ads/AdsModule.h"

#include <mutex>

#include "ads/AdmobManager.h"
#include "ads/WatchAd.h"
#include "platform/ads/AdsRegistration.h"
#include "platform/engine/Console.h"

namespace sl {

void registerAdsModule() {
  static std::once_flag once;
  // If a registration throws, the flag stays unset and the next call tries again.
  std::call_once(once, [] {
    registerAdsPlatform();
    registerComponent<AdmobManager>();
    registerComponent<WatchAd>();
    Console::addDescriber([](GameObject& object, std::string& out) {
      AdmobManager* manager = object.getComponent<AdmobManager>();
      if (!manager) return;
      out += " reward=" +
             (AdmobManager::isCash() ? std::to_string(manager->cashReward) + " pending" : std::string("none"));
    });
  });
}

}  // namespace sl
