#pragma once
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
};

}  // namespace sl
