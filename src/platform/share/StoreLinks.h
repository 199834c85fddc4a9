#pragma once
#include <optional>
#include <string>

namespace sl {

// The links to this game at the app store. The package identifier is the application's
// (Application::packageIdentifier); the web host comes from the store settings.
class StoreLinks {
public:
  StoreLinks() = delete;

  // Makes the store settings' package identifier the application's. Throws ContentError when
  // the settings are missing or broken.
  static void applySettings();

  // "market://details?id=" + the package identifier: the store application's page of the game.
  static std::string rateUrl();
  // The web host + "/store/apps/details?id=" + the package identifier: the page to share.
  static std::string pageUrl();
  // The web host + "/store/apps/": the store's list of apps.
  static std::string moreGamesUrl();
  // For a "market:" link, the store's web page that shows the same: "market://details?id=X" is
  // the web host + "/store/apps/details?id=X", any other the list of apps. None for other links,
  // and for a store link when the settings give no web host.
  static std::optional<std::string> webPageFor(const std::string& url);
};

}  // namespace sl
