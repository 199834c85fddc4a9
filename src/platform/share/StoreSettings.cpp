/*
 * Reads the store settings in two stages. The codecs check each value's characters while the asset
 * is parsed, and load then checks the asset's type and that both fields were filled in.
 */
#include "platform/share/StoreSettings.h"

#include "platform/engine/Content.h"
#include "platform/engine/ContentError.h"
#include "platform/engine/LoadContext.h"

namespace sl {

void FieldCodec<PackageIdentifier>::read(const Json& j, PackageIdentifier& v, LoadContext& c) {
  if (!j.is_string()) c.expected("a string", j);
  std::string id = j.get<std::string>();
  if (id.empty() || id.find_first_not_of("abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789._") != std::string::npos)
    c.fail("expected letters, digits, '.' and '_' only, got \"" + id + "\"");
  v.value = std::move(id);
}

void FieldCodec<WebHost>::read(const Json& j, WebHost& v, LoadContext& c) {
  if (!j.is_string()) c.expected("a string", j);
  std::string host = j.get<std::string>();
  size_t start = host.rfind("https://", 0) == 0 ? 8 : host.rfind("http://", 0) == 0 ? 7 : 0;
  if (start == 0 || host.size() == start || host.find_first_of("/?#\"\\ \n\r\t", start) != std::string::npos)
    c.fail("expected an http(s) address without path or trailing '/', got \"" + host + "\"");
  v.value = std::move(host);
}

void StoreSettings::reflect(Reflect<StoreSettings>& r) {
  r.field("packageIdentifier", &StoreSettings::packageIdentifier).field("webHost", &StoreSettings::webHost);
}

std::shared_ptr<const StoreSettings> StoreSettings::load() {
  const std::string file = Content::displayPath("assets", assetName);
  auto settings = std::dynamic_pointer_cast<const StoreSettings>(Content::asset(assetName));
  if (!settings) throw ContentError(file, "/type", "expected \"StoreSettings\"");
  // The codec reports an empty string as an error, so an empty value here points to a field the
  // file left out.
  if (settings->packageIdentifier.value.empty()) throw ContentError(file, "/packageIdentifier", "missing");
  if (settings->webHost.value.empty()) throw ContentError(file, "/webHost", "missing");
  return settings;
}

}  // namespace sl
