#pragma once
#include <memory>
#include <string>

#include "platform/engine/Asset.h"
#include "platform/engine/Reflect.h"

namespace sl {

// The game's identity at the app store: content/assets/StoreSettings.json.
class StoreSettings : public Asset {
public:
  static void reflect(Reflect<StoreSettings>& r);

  // The application's package identifier, as the store knows it.
  std::string packageIdentifier;
  // Scheme and host of the store's web pages, without a trailing slash.
  std::string webHost;

  static constexpr const char* assetName = "StoreSettings";
  // Throws ContentError naming the file and the field when they are missing or unusable.
  static std::shared_ptr<const StoreSettings> load();
};

}  // namespace sl
