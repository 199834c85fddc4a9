/*
 * Plays the part of both advert providers. One behaviour record per SDK sits behind a mutex, and
 * delayed answers go to a single AdWorker thread. Setters may therefore be called while answers
 * are being delivered; a caller such as RewardedAd reads the behaviour and then posts its own
 * answer.
 */
#include "platform/ads/AdSimulator.h"

#include <mutex>

#include "platform/ads/AdWorker.h"

namespace sl {
namespace {

struct SimulatorState {
  std::mutex mutex;
  SimulatedBehaviour rewarded;
  SimulatedBehaviour video;
  // Returns a reference into the shared state, so the caller must hold the mutex for as long as it
  // uses it.
  SimulatedBehaviour& of(AdSdk sdk) { return sdk == AdSdk::Rewarded ? rewarded : video; }
};

// Never destroyed, like the worker whose answers read it.
SimulatorState& state() {
  static SimulatorState* s = new SimulatorState();
  return *s;
}

AdWorker& worker() {
  // Never destroyed: answers may still be in flight while the program's statics are torn down,
  // and a thread joined from a static destructor can deadlock at exit.
  static AdWorker* w = new AdWorker();
  return *w;
}

}  // namespace

// Returns a copy, which the caller can go on reading after the lock is released.
SimulatedBehaviour AdSimulator::behaviour(AdSdk sdk) {
  std::lock_guard lock(state().mutex);
  return state().of(sdk);
}

void AdSimulator::setLoadDelay(AdSdk sdk, double seconds) {
  std::lock_guard lock(state().mutex);
  // Negative delays are stored as 0, so -2 means an immediate answer.
  state().of(sdk).loadDelaySeconds = seconds < 0 ? 0 : seconds;
}

void AdSimulator::setLoadFails(AdSdk sdk, bool fails) {
  std::lock_guard lock(state().mutex);
  state().of(sdk).loadFails = fails;
}

void AdSimulator::setNextShowResult(AdSdk sdk, ShowResult result) {
  std::lock_guard lock(state().mutex);
  state().of(sdk).nextShowResult = result;
}

ShowResult AdSimulator::takeShowResult(AdSdk sdk) {
  std::lock_guard lock(state().mutex);
  // Read and reset under one lock, so a chosen result serves a single show: after Skipped is set,
  // the first call returns Skipped and the second Finished.
  ShowResult result = state().of(sdk).nextShowResult;
  state().of(sdk).nextShowResult = ShowResult::Finished;
  return result;
}

void AdSimulator::post(double delaySeconds, std::function<void()> work) { worker().post(delaySeconds, std::move(work)); }

bool AdSimulator::waitIdle(double timeoutSeconds) { return worker().waitIdle(timeoutSeconds); }

std::thread::id AdSimulator::deliveryThread() { return worker().threadId(); }

void AdSimulator::reset() {
  // Must come before the lock: clear() waits for running work, and that work may need the same
  // mutex, for instance when a handler starts a new load. Holding it here could deadlock.
  worker().clear();
  std::lock_guard lock(state().mutex);
  state().rewarded = {};
  state().video = {};
}

std::optional<AdSdk> AdSimulator::parseSdk(const std::string& text) {
  if (text == "rewarded") return AdSdk::Rewarded;
  if (text == "video") return AdSdk::Video;
  return std::nullopt;
}

std::optional<ShowResult> AdSimulator::parseShowResult(const std::string& text) {
  for (ShowResult result : {ShowResult::Failed, ShowResult::Skipped, ShowResult::Finished})
    if (text == showResultName(result)) return result;
  return std::nullopt;
}

}  // namespace sl
