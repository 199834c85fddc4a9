#include "platform/ads/VideoAds.h"

#include <algorithm>
#include <functional>
#include <mutex>

#include "platform/ads/AdSettings.h"
#include "platform/ads/AdSimulator.h"
#include "platform/ads/VideoAdsListener.h"
#include "platform/engine/ContentError.h"
#include "platform/engine/Log.h"

namespace sl {
namespace {

struct VideoState {
  std::mutex mutex;
  bool initialized = false;
  bool testMode = false;
  std::string gameId;
  std::vector<std::string> placements;
  bool ready = false;
  bool loading = false;
  // Answers posted before a reset belong to an SDK that no longer exists.
  unsigned generation = 0;

  // Held while listeners run, so removing one waits for its call to end. Recursive: a listener
  // may remove itself from inside its call.
  std::recursive_mutex listenersMutex;
  std::vector<VideoAdsListener*> listeners;

  bool knows(const std::string& placement) const {
    return std::find(placements.begin(), placements.end(), placement) != placements.end();
  }
};

VideoState& state() {
  // Never destroyed: answers may still arrive, and listeners still leave, while the program's
  // statics are torn down.
  static VideoState* s = new VideoState();
  return *s;
}

void notify(const std::function<void(VideoAdsListener&)>& call) {
  VideoState& s = state();
  std::lock_guard lock(s.listenersMutex);
  const std::vector<VideoAdsListener*> listeners = s.listeners;
  for (VideoAdsListener* listener : listeners)
    if (std::find(s.listeners.begin(), s.listeners.end(), listener) != s.listeners.end()) call(*listener);
}

// Posts an answer that is dropped when the SDK was reset in between.
void deliver(double delaySeconds, unsigned generation, std::function<void()> answer) {
  AdSimulator::post(delaySeconds, [generation, answer = std::move(answer)] {
    {
      std::lock_guard lock(state().mutex);
      if (state().generation != generation) return;
    }
    answer();
  });
}

// With the state's mutex held.
void startLoad(VideoState& s) {
  if (s.loading || s.ready) return;
  s.loading = true;
  SimulatedBehaviour behaviour = AdSimulator::behaviour(AdSdk::Video);
  deliver(behaviour.loadDelaySeconds, s.generation, [fails = behaviour.loadFails] {
    std::vector<std::string> placements;
    {
      std::lock_guard lock(state().mutex);
      state().loading = false;
      state().ready = !fails && !state().placements.empty();
      if (state().ready) placements = state().placements;
    }
    if (placements.empty()) {
      notify([](VideoAdsListener& l) { l.OnVideoAdsDidError("No fill: no video available for this game"); });
      return;
    }
    for (const std::string& placement : placements)
      notify([&placement](VideoAdsListener& l) { l.OnVideoAdsReady(placement); });
  });
}

}  // namespace

void VideoAds::addListener(VideoAdsListener* listener) {
  VideoState& s = state();
  std::lock_guard lock(s.listenersMutex);
  if (std::find(s.listeners.begin(), s.listeners.end(), listener) == s.listeners.end()) s.listeners.push_back(listener);
}

void VideoAds::removeListener(VideoAdsListener* listener) {
  VideoState& s = state();
  std::lock_guard lock(s.listenersMutex);
  std::erase(s.listeners, listener);
}

void VideoAds::initialize(const std::string& gameId, bool testMode) {
  VideoState& s = state();
  std::lock_guard lock(s.mutex);
  if (s.initialized) return;
  Log::info("video ads: initialise game \"" + gameId + "\" (test mode " + (testMode ? "on" : "off") + ")");
  if (gameId.empty()) {
    deliver(0, s.generation,
            [] { notify([](VideoAdsListener& l) { l.OnVideoAdsDidError("Invalid game identifier"); }); });
    return;
  }
  try {
    s.placements = AdSettings::load()->videoPlacements;
  } catch (const ContentError& error) {
    Log::warning(std::string("video ads: no placements: ") + error.what());
    s.placements.clear();
  }
  s.initialized = true;
  s.testMode = testMode;
  s.gameId = gameId;
  startLoad(s);
}

bool VideoAds::isInitialized() {
  std::lock_guard lock(state().mutex);
  return state().initialized;
}

bool VideoAds::testMode() {
  std::lock_guard lock(state().mutex);
  return state().testMode;
}

std::string VideoAds::gameId() {
  std::lock_guard lock(state().mutex);
  return state().gameId;
}

bool VideoAds::isReady() {
  VideoState& s = state();
  std::lock_guard lock(s.mutex);
  // The SDK keeps its cache filled: asking while it is empty fetches again, so a failed load
  // (no network at start-up) heals by the next time the game asks.
  if (s.initialized) startLoad(s);
  return s.ready;
}

bool VideoAds::isReady(const std::string& placementId) {
  std::lock_guard lock(state().mutex);
  return state().ready && state().knows(placementId);
}

void VideoAds::show(const std::string& placementId) {
  VideoState& s = state();
  std::unique_lock lock(s.mutex);
  if (!s.ready || !s.knows(placementId)) {
    std::string message = !s.initialized          ? std::string("The video-ads SDK is not initialised")
                          : !s.knows(placementId) ? "Unknown placement \"" + placementId + "\""
                                                  : "Placement \"" + placementId + "\" is not ready";
    deliver(0, s.generation, [message, placementId] {
      notify([&](VideoAdsListener& l) { l.OnVideoAdsDidError(message); });
      notify([&](VideoAdsListener& l) { l.OnVideoAdsDidFinish(placementId, ShowResult::Failed); });
    });
    if (s.initialized) startLoad(s);
    return;
  }
  s.ready = false;
  const unsigned generation = s.generation;
  lock.unlock();
  const ShowResult preset = AdSimulator::takeShowResult(AdSdk::Video);
  // What the player does with the video decides how it ends; a failed playback shows nothing.
  const bool playing = preset == ShowResult::Finished && AdSimulator::placeholders();
  auto ended = [placementId, generation, playing](ShowResult result) {
    Log::info("video ads: show \"" + placementId + "\" (" + showResultName(result) + ")");
    deliver(0, generation, [placementId, result, playing] {
      if (result == ShowResult::Failed) {
        notify([](VideoAdsListener& l) { l.OnVideoAdsDidError("Video playback failed"); });
      } else if (!playing) {
        notify([&](VideoAdsListener& l) { l.OnVideoAdsDidStart(placementId); });
      }
      notify([&](VideoAdsListener& l) { l.OnVideoAdsDidFinish(placementId, result); });
      // The SDK caches the next video as soon as one has been used.
      std::lock_guard loading(state().mutex);
      startLoad(state());
    });
  };
  if (!playing) {
    ended(preset);
    return;
  }
  deliver(0, generation, [placementId] { notify([&](VideoAdsListener& l) { l.OnVideoAdsDidStart(placementId); }); });
  AdSimulator::play(AdSdk::Video, ended);
}

void VideoAds::reset() {
  VideoState& s = state();
  {
    std::lock_guard lock(s.mutex);
    s.initialized = false;
    s.testMode = false;
    s.gameId.clear();
    s.placements.clear();
    s.ready = false;
    s.loading = false;
    ++s.generation;
  }
  std::lock_guard lock(s.listenersMutex);
  s.listeners.clear();
}

}  // namespace sl
