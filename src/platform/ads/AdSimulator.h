#pragma once
#include <functional>
#include <optional>
#include <string>
#include <thread>

#include "platform/ads/ShowResult.h"

namespace sl {

// Which of the two advertising SDKs a setting is for.
enum class AdSdk { Rewarded, Video };

// How a simulated provider behaves; tests and the console change it while the game runs.
struct SimulatedBehaviour {
  // Real seconds from a load request to its answer.
  double loadDelaySeconds = 0.5;
  // Every load answers "no fill" while set.
  bool loadFails = false;
  // How the next shown advert ends; after one show it is Finished again.
  ShowResult nextShowResult = ShowResult::Finished;
};

// The providers behind both SDK layers: no network here, so adverts "load" after a delay and
// "play" to the result the tester chose. Every answer arrives on one background thread.
class AdSimulator {
public:
  AdSimulator() = delete;

  static SimulatedBehaviour behaviour(AdSdk sdk);
  static void setLoadDelay(AdSdk sdk, double seconds);
  static void setLoadFails(AdSdk sdk, bool fails);
  static void setNextShowResult(AdSdk sdk, ShowResult result);
  // The result for the show starting now; the next one is Finished unless set again.
  static ShowResult takeShowResult(AdSdk sdk);

  // Whether a shown advert plays as a placeholder the player sees (the game) or ends at once
  // with its set result (off: unit tests of the SDK layers).
  static void setPlaceholders(bool on);
  static bool placeholders();
  // On the main thread: shows the placeholder for the advert's length and calls `ended` there
  // once with Finished (watched to the end) or Skipped (closed early). Without placeholders, an
  // engine or a readable template, calls `ended(Finished)` at once.
  static void play(AdSdk sdk, std::function<void(ShowResult)> ended);
  static constexpr const char* placeholderTemplate = "AdPlaceholder";

  // What the simulated rewarded adverts say they paid.
  static constexpr double rewardAmount = 10.0;
  static constexpr const char* rewardType = "coins";

  // Runs `work` on the delivery thread after `delaySeconds` of real time.
  static void post(double delaySeconds, std::function<void()> work);
  // Blocks until every answer due so far (and the answers they lead to) has been delivered.
  // False after `timeoutSeconds` of real time.
  static bool waitIdle(double timeoutSeconds = 10.0);
  static std::thread::id deliveryThread();

  // Drops undelivered answers and restores the default behaviour (tests, a fresh run).
  static void reset();

  static std::optional<AdSdk> parseSdk(const std::string& text);
  static std::optional<ShowResult> parseShowResult(const std::string& text);
};

}  // namespace sl
