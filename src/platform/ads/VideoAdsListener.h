#pragma once
#include <string>

#include "platform/ads/ShowResult.h"

namespace sl {

// What the video-ads SDK tells its listeners. Called on the SDK's delivery thread, never on the
// game's main thread.
class VideoAdsListener {
public:
  virtual ~VideoAdsListener() = default;
  virtual void OnVideoAdsReady(const std::string& placementId) = 0;
  virtual void OnVideoAdsDidError(const std::string& message) = 0;
  virtual void OnVideoAdsDidStart(const std::string& placementId) = 0;
  virtual void OnVideoAdsDidFinish(const std::string& placementId, ShowResult result) = 0;
};

}  // namespace sl
