/*
 * Builds the store links anew on each call. Call applySettings before rateUrl or pageUrl to have
 * the settings' identifier in them.
 */
#include "platform/share/StoreLinks.h"

#include "platform/engine/Application.h"
#include "platform/share/StoreSettings.h"

namespace sl {

void StoreLinks::applySettings() { Application::setPackageIdentifier(StoreSettings::load()->packageIdentifier.value); }

std::string StoreLinks::rateUrl() { return "market://details?id=" + Application::packageIdentifier(); }

std::string StoreLinks::pageUrl() {
  // WebHost values carry no trailing '/', so the join yields a single slash.
  return StoreSettings::load()->webHost.value + "/store/apps/details?id=" + Application::packageIdentifier();
}

std::string StoreLinks::moreGamesUrl() { return StoreSettings::load()->webHost.value + "/store/apps/"; }

}  // namespace sl
