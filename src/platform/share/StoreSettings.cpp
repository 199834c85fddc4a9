#include "platform/share/StoreSettings.h"

#include "platform/engine/Content.h"
#include "platform/engine/ContentError.h"

namespace sl {

void StoreSettings::reflect(Reflect<StoreSettings>& r) {
  r.field("packageIdentifier", &StoreSettings::packageIdentifier).field("webHost", &StoreSettings::webHost);
}

std::shared_ptr<const StoreSettings> StoreSettings::load() {
  const std::string file = Content::displayPath("assets", assetName);
  auto settings = std::dynamic_pointer_cast<const StoreSettings>(Content::asset(assetName));
  if (!settings) throw ContentError(file, "/type", "expected \"StoreSettings\"");
  // Both end up inside links handed to the desktop: refuse what would change a link's meaning.
  const std::string& id = settings->packageIdentifier;
  if (id.empty() || id.find_first_not_of("abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789._") != std::string::npos)
    throw ContentError(file, "/packageIdentifier", "expected letters, digits, '.' and '_' only, got \"" + id + "\"");
  const std::string& host = settings->webHost;
  bool web = host.rfind("https://", 0) == 0 || host.rfind("http://", 0) == 0;
  if (!web || host.back() == '/' || host.find_first_of(" ?#\"\\\n\r\t") != std::string::npos)
    throw ContentError(file, "/webHost", "expected an http(s) address without path or trailing '/', got \"" + host + "\"");
  return settings;
}

}  // namespace sl
