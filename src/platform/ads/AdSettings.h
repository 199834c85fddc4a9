#pragma once
#include <memory>
#include <string>
#include <vector>

#include "platform/engine/Asset.h"
#include "platform/engine/Reflect.h"

namespace sl {

// The game's identities at the two advertising providers and the providers' own published
// values: content/assets/AdSettings.json, so a release changes ids without a rebuild.
class AdSettings : public Asset {
public:
  static void reflect(Reflect<AdSettings>& r);

  // The game's rewarded ad unit at the ads SDK.
  std::string rewardedAdUnit;
  // The ad unit the ads SDK publishes for testing: it always serves test adverts.
  std::string testRewardedAdUnit;
  // The game's identifier at the video-ads SDK.
  std::string videoAdsGameId;
  // Whether builds ask both SDKs for test adverts.
  bool testMode = true;
  // The placements the game has set up at the video-ads SDK.
  std::vector<std::string> videoPlacements;
  // How long the simulated providers' placeholder adverts run, in real seconds, and when a
  // video may be skipped.
  float advertSeconds = 6.f;
  float skippableAfterSeconds = 3.f;

  static constexpr const char* assetName = "AdSettings";
  // The shipped settings; throws ContentError naming the file when they are missing or broken.
  static std::shared_ptr<const AdSettings> load();
};

}  // namespace sl
