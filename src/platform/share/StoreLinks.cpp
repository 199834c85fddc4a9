/*
 * Builds store links from the application's package identifier and the web host in the store
 * settings. applySettings has to run before rateUrl and pageUrl can carry the settings'
 * identifier, because both read it from Application. A ContentError from loading passes to the
 * caller, except in webPageFor, which logs it and returns none, so DesktopLinks::open goes on with
 * the link it was given.
 */
#include "platform/share/StoreLinks.h"

#include "platform/engine/Application.h"
#include "platform/engine/ContentError.h"
#include "platform/engine/Log.h"
#include "platform/share/StoreSettings.h"

namespace sl {

void StoreLinks::applySettings() { Application::setPackageIdentifier(StoreSettings::load()->packageIdentifier.value); }

std::string StoreLinks::rateUrl() { return "market://details?id=" + Application::packageIdentifier(); }

std::string StoreLinks::pageUrl() {
  return StoreSettings::load()->webHost.value + "/store/apps/details?id=" + Application::packageIdentifier();
}

std::string StoreLinks::moreGamesUrl() { return StoreSettings::load()->webHost.value + "/store/apps/"; }

std::optional<std::string> StoreLinks::webPageFor(const std::string& url) {
  constexpr std::string_view scheme = "market:";
  constexpr std::string_view details = "market://details?id=";
  // Comparing the first scheme.size() characters is a prefix test; a shorter url simply fails it.
  if (url.compare(0, scheme.size(), scheme) != 0) return std::nullopt;
  try {
    const std::string host = StoreSettings::load()->webHost.value;
    if (url.compare(0, details.size(), details) == 0)
      return host + "/store/apps/details?id=" + url.substr(details.size());
    return host + "/store/apps/";
  } catch (const ContentError& error) {
    Log::warning(std::string("links: no store web page for ") + url + ": " + error.what());
    return std::nullopt;
  }
}

}  // namespace sl
