/*
 * Binds the advert settings' fields to the names they are read by, and fetches the settings asset,
 * read-only, by its fixed name.
 */
#include "platform/ads/AdSettings.h"

#include "platform/engine/Content.h"
#include "platform/engine/ContentError.h"

namespace sl {

void AdSettings::reflect(Reflect<AdSettings>& r) {
  r.field("rewardedAdUnit", &AdSettings::rewardedAdUnit)
      .field("testRewardedAdUnit", &AdSettings::testRewardedAdUnit)
      .field("videoAdsGameId", &AdSettings::videoAdsGameId)
      .field("testMode", &AdSettings::testMode)
      .field("videoPlacements", &AdSettings::videoPlacements)
      .field("advertSeconds", &AdSettings::advertSeconds)
      .nonNegative()
      .field("skippableAfterSeconds", &AdSettings::skippableAfterSeconds)
      .nonNegative();
}

std::shared_ptr<const AdSettings> AdSettings::load() {
  // The cast gives null for an asset of another type as well as for a null one, so both end in the
  // error below.
  auto settings = std::dynamic_pointer_cast<const AdSettings>(Content::asset(assetName));
  if (!settings) throw ContentError(Content::displayPath("assets", assetName), "/type", "expected \"AdSettings\"");
  return settings;
}

}  // namespace sl
