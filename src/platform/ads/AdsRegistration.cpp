/*
 * Registers the advert settings asset, the placeholder component and the console commands, once
 * per run. Each command checks its argument count, parses any words it takes and then changes the
 * simulator or, for ads-wait, blocks on it; failures are reported by throwing.
 */
#include "platform/ads/AdsRegistration.h"

#include <mutex>

#include "platform/ads/AdPlaceholder.h"
#include "platform/ads/AdSettings.h"
#include "platform/ads/AdSimulator.h"
#include "platform/engine/ComponentType.h"
#include "platform/engine/Console.h"

namespace sl {
namespace {

using Args = std::vector<std::string>;

// The SDKs a command's optional last word names: both when it is absent.
std::vector<AdSdk> sdksOf(const Args& args, size_t index) {
  // With index 1, "ads-load-fails true" has one argument and gives both SDKs, while
  // "ads-load-fails true video" gives only the video one.
  if (args.size() <= index) return {AdSdk::Rewarded, AdSdk::Video};
  std::optional<AdSdk> sdk = AdSimulator::parseSdk(args[index]);
  if (!sdk) throw CommandError("expected rewarded or video, got \"" + args[index] + "\"");
  return {*sdk};
}

void loadDelay(ConsoleContext&, const Args& args) {
  Console::expectArgs(args, 1, 2);
  float seconds = Console::parseFloat(args[0], "SECONDS");
  if (seconds < 0) throw CommandError("ads-load-delay takes 0 or more seconds");
  // The SDK word is parsed before the first setter runs, so a misspelt one changes neither SDK.
  for (AdSdk sdk : sdksOf(args, 1)) AdSimulator::setLoadDelay(sdk, seconds);
}

void loadFails(ConsoleContext&, const Args& args) {
  Console::expectArgs(args, 1, 2);
  bool fails = Console::parseBool(args[0], "true|false");
  for (AdSdk sdk : sdksOf(args, 1)) AdSimulator::setLoadFails(sdk, fails);
}

void nextResult(ConsoleContext&, const Args& args) {
  Console::expectArgs(args, 1, 2);
  std::optional<ShowResult> result = AdSimulator::parseShowResult(args[0]);
  if (!result) throw CommandError("expected finished, skipped or failed, got \"" + args[0] + "\"");
  for (AdSdk sdk : sdksOf(args, 1)) AdSimulator::setNextShowResult(sdk, *result);
}

void wait(ConsoleContext&, const Args& args) {
  Console::expectArgs(args, 0, 0);
  // Relies on the default timeout of waitIdle(), 10 seconds, which the failure text repeats:
  // change them together.
  if (!AdSimulator::waitIdle()) throw CheckFailure("the advert providers to answer", "no answer within 10 s");
}

}  // namespace

void registerAdsPlatform() {
  static std::once_flag once;
  // Should a registration throw, the flag stays unset and the next call runs the whole list again.
  std::call_once(once, [] {
    registerAsset<AdSettings>();
    registerComponent<AdPlaceholder>();
    Console::addCommand("ads-load-delay", "ads-load-delay SECONDS [rewarded|video]", loadDelay);
    Console::addCommand("ads-load-fails", "ads-load-fails true|false [rewarded|video]", loadFails);
    Console::addCommand("ads-next-result", "ads-next-result finished|skipped|failed [rewarded|video]", nextResult);
    Console::addCommand("ads-wait", "ads-wait", wait);
  });
}

}  // namespace sl
