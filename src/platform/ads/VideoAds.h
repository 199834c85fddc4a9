#pragma once
#include <string>
#include <vector>

namespace sl {

class VideoAdsListener;

// The video-ads SDK: initialised once with the game's identifier, it keeps one video ready for
// the game's placements, shows it by placement name and fetches the next one after each show.
// Process-wide, like the SDK it stands for.
class VideoAds {
public:
  VideoAds() = delete;

  // Listeners are called on the delivery thread; once removeListener returns, that listener is
  // not being called and never will be.
  static void addListener(VideoAdsListener* listener);
  static void removeListener(VideoAdsListener* listener);

  // Only the first call counts. The placements come from the game's advert settings.
  static void initialize(const std::string& gameId, bool testMode);
  static bool isInitialized();
  static bool testMode();
  static std::string gameId();

  // SDK-wide: a video is ready for any of the game's placements. When none is, and none is
  // loading, asking starts a new load: a failed load is retried when the game next asks.
  static bool isReady();
  static bool isReady(const std::string& placementId);
  // Plays the ready video in that placement. Not ready or an unknown placement: an error and a
  // failed finish, and (when initialised) a new load.
  static void show(const std::string& placementId);

  // Forgets initialisation, listeners and the ready video (tests, a fresh run).
  static void reset();
};

}  // namespace sl
