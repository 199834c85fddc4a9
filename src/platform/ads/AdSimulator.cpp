/*
 * Keeps one set of behaviour per SDK under a mutex, which the setters change and the SDK layers
 * read when a load or show begins, and passes their delayed answers to one shared worker thread.
 * Playing a placeholder is separate: it needs a current engine, builds an object from the template
 * and hands it the callback.
 */
#include "platform/ads/AdSimulator.h"

#include <atomic>
#include <mutex>

#include "platform/ads/AdPlaceholder.h"
#include "platform/ads/AdSettings.h"
#include "platform/ads/AdWorker.h"
#include "platform/engine/Content.h"
#include "platform/engine/ContentError.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"

namespace sl {
namespace {

struct SimulatorState {
  std::mutex mutex;
  SimulatedBehaviour rewarded;
  SimulatedBehaviour video;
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

// Atomic rather than guarded by the state's mutex, and left alone by reset().
std::atomic<bool> placeholdersOn{false};

}  // namespace

void AdSimulator::setPlaceholders(bool on) { placeholdersOn = on; }
bool AdSimulator::placeholders() { return placeholdersOn; }

void AdSimulator::play(AdSdk sdk, std::function<void(ShowResult)> ended) {
  if (!placeholdersOn || !Engine::hasCurrent()) {
    ended(ShowResult::Finished);
    return;
  }
  try {
    std::shared_ptr<const AdSettings> settings = AdSettings::load();
    GameObject* made = instantiate(Template(Content::templateData(placeholderTemplate)));
    auto* placeholder = made->getComponent<AdPlaceholder>();
    if (!placeholder) {
      // Destroyed before the throw, so no object without its advert component stays behind; the
      // catch below then ends the show as Finished.
      destroy(made);
      throw ContentError(Content::displayPath("templates", placeholderTemplate), "/components",
                         "expected an AdPlaceholder component");
    }
    const bool rewarded = sdk == AdSdk::Rewarded;
    // A video takes its skip time from the settings, 3 seconds by default, while a rewarded advert
    // passes -1 in its place.
    placeholder->play(settings->advertSeconds, rewarded ? -1.f : settings->skippableAfterSeconds, rewarded,
                      std::move(ended));
  } catch (const ContentError& error) {
    // The advert still runs its course; only the picture of it is missing.
    Log::warning(std::string("ads: no placeholder advert: ") + error.what());
    ended(ShowResult::Finished);
  }
}

SimulatedBehaviour AdSimulator::behaviour(AdSdk sdk) {
  std::lock_guard lock(state().mutex);
  return state().of(sdk);
}

void AdSimulator::setLoadDelay(AdSdk sdk, double seconds) {
  std::lock_guard lock(state().mutex);
  // Loads already posted keep their old delay, since the SDK layers copy the behaviour when they
  // start one.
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
  // Read and restored under one lock, so a set result serves one show: after Skipped is set, the
  // first call returns Skipped and the next Finished.
  std::lock_guard lock(state().mutex);
  ShowResult result = state().of(sdk).nextShowResult;
  state().of(sdk).nextShowResult = ShowResult::Finished;
  return result;
}

void AdSimulator::post(double delaySeconds, std::function<void()> work) {
  worker().post(delaySeconds, std::move(work));
}

bool AdSimulator::waitIdle(double timeoutSeconds) { return worker().waitIdle(timeoutSeconds); }

std::thread::id AdSimulator::deliveryThread() { return worker().threadId(); }

void AdSimulator::reset() {
  // Comes before taking the mutex: clear() waits for the running answer, which may itself need
  // that mutex to read the behaviour. Called from the delivery thread, it would wait for itself.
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
