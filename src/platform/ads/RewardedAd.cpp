/*
 * Takes a rewarded advert from Empty through Loading to Loaded, and back to Empty when it is shown
 * or fails to load. Outcomes are posted to the simulator's delivery thread and raised there, not
 * inside loadAd() or show(). Posted work holds the shared state weakly, so it can come due after
 * the advert is gone.
 */
#include "platform/ads/RewardedAd.h"

#include <atomic>

#include "platform/ads/AdSimulator.h"
#include "platform/engine/Log.h"

namespace sl {

enum class LoadState { Empty, Loading, Loaded };

struct RewardedAd::State {
  RewardedAdEvents events;
  std::atomic<LoadState> load{LoadState::Empty};
};

RewardedAd::RewardedAd(std::string adUnitId) : adUnitId_(std::move(adUnitId)), state_(std::make_shared<State>()) {}

// Each clear() waits for a handler of that event running on another thread, so the destroying
// thread must not hold a lock such a handler needs.
RewardedAd::~RewardedAd() {
  RewardedAdEvents& e = state_->events;
  e.loaded.clear();
  e.failedToLoad.clear();
  e.opening.clear();
  e.failedToShow.clear();
  e.userEarnedReward.clear();
  e.closed.clear();
}

RewardedAdEvents& RewardedAd::events() { return state_->events; }

bool RewardedAd::isLoaded() const { return state_->load == LoadState::Loaded; }
bool RewardedAd::isLoading() const { return state_->load == LoadState::Loading; }

void RewardedAd::loadAd(const AdRequest&) {
  LoadState expected = LoadState::Empty;
  if (!state_->load.compare_exchange_strong(expected, LoadState::Loading)) return;
  Log::info("rewarded ad: load \"" + adUnitId_ + "\"");
  SimulatedBehaviour behaviour = AdSimulator::behaviour(AdSdk::Rewarded);
  std::string message;
  if (adUnitId_.empty()) message = "Invalid request: no ad unit identifier";
  else if (behaviour.loadFails) message = "No fill";
  // The answer holds the state weakly: an advert dropped meanwhile hears nothing.
  AdSimulator::post(behaviour.loadDelaySeconds, [weak = std::weak_ptr<State>(state_), message] {
    std::shared_ptr<State> state = weak.lock();
    if (!state) return;
    if (message.empty()) {
      // Set before the event, so a handler that calls show() finds the advert loaded; likewise
      // Empty below lets a failure handler call loadAd() again.
      state->load = LoadState::Loaded;
      state->events.loaded.raise();
    } else {
      state->load = LoadState::Empty;
      state->events.failedToLoad.raise(message);
    }
  });
}

void RewardedAd::show() {
  std::weak_ptr<State> weak = state_;
  LoadState expected = LoadState::Loaded;
  if (!state_->load.compare_exchange_strong(expected, LoadState::Empty)) {
    AdSimulator::post(0, [weak] {
      if (auto state = weak.lock()) state->events.failedToShow.raise("The ad is not ready to be shown");
    });
    return;
  }
  // Taken only once an advert was loaded, so a show that is not ready leaves the set result for
  // the next.
  const ShowResult preset = AdSimulator::takeShowResult(AdSdk::Rewarded);
  // What the player does with the advert decides how it ends; a failed playback shows nothing.
  const bool playing = preset == ShowResult::Finished && AdSimulator::placeholders();
  auto ended = [weak, adUnit = adUnitId_, playing](ShowResult result) {
    Log::info("rewarded ad: show \"" + adUnit + "\" (" + showResultName(result) + ")");
    AdSimulator::post(0, [weak, result, playing] {
      std::shared_ptr<State> state = weak.lock();
      if (!state) return;
      if (result == ShowResult::Failed) {
        state->events.failedToShow.raise("Playback failed");
        return;
      }
      // Without a placeholder nothing has raised opening yet: Skipped gives opening then closed,
      // and Finished adds the reward between them.
      if (!playing) state->events.opening.raise();
      if (result == ShowResult::Finished)
        state->events.userEarnedReward.raise(Reward{AdSimulator::rewardAmount, AdSimulator::rewardType});
      state->events.closed.raise();
    });
  };
  if (!playing) {
    ended(preset);
    return;
  }
  // Posted before play(), which may call ended at once; equal times run in posting order, so
  // opening still comes first.
  AdSimulator::post(0, [weak] {
    if (auto state = weak.lock()) state->events.opening.raise();
  });
  AdSimulator::play(AdSdk::Rewarded, ended);
}

}  // namespace sl
