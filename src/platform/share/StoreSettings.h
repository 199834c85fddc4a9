#pragma once
#include <memory>
#include <string>

#include "platform/engine/Asset.h"
#include "platform/engine/Reflect.h"

namespace sl {

// Both end up inside links handed to the desktop, so they are checked as they are read: a value
// that would change a link's meaning is a content error with its place (--validate-data shows it).
// Letters, digits, '.' and '_'.
struct PackageIdentifier {
  std::string value;
};
// "https://host" or "http://host": no path, query or trailing '/'.
struct WebHost {
  std::string value;
};

template <>
struct FieldCodec<PackageIdentifier> {
  static void read(const Json& j, PackageIdentifier& v, LoadContext& c);
  static Json write(const PackageIdentifier& v) { return v.value; }
};
template <>
struct FieldCodec<WebHost> {
  static void read(const Json& j, WebHost& v, LoadContext& c);
  static Json write(const WebHost& v) { return v.value; }
};

// The game's identity at the app store: content/assets/StoreSettings.json.
class StoreSettings : public Asset {
public:
  static void reflect(Reflect<StoreSettings>& r);

  // The application's package identifier, as the store knows it.
  PackageIdentifier packageIdentifier;
  // Scheme and host of the store's web pages.
  WebHost webHost;

  static constexpr const char* assetName = "StoreSettings";
  // Throws ContentError naming the file and the field when they are missing or unusable.
  static std::shared_ptr<const StoreSettings> load();
};

}  // namespace sl
