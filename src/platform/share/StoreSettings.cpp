/*
 * Reads and checks the two store values that links are built from. Reflection names the JSON
 * fields, and the FieldCodec of a field's type stores its value after the checks; load then
 * fetches the asset and insists on both values. With the checks done at reading, StoreLinks can
 * join the values to link text as they are.
 */
#include "platform/share/StoreSettings.h"

#include <cctype>
#include <string_view>

#include "platform/engine/Content.h"
#include "platform/engine/ContentError.h"
#include "platform/engine/LoadContext.h"

namespace sl {

void FieldCodec<PackageIdentifier>::read(const Json& j, PackageIdentifier& v, LoadContext& c) {
  if (!j.is_string()) c.expected("a string", j);
  std::string id = j.get<std::string>();
  if (id.empty() ||
      id.find_first_not_of("abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789._") != std::string::npos)
    c.fail("expected letters, digits, '.' and '_' only, got \"" + id + "\"");
  v.value = std::move(id);
}

namespace {

// A host name and nothing else: dot-separated labels of letters, digits and inner hyphens.
// Anything looser lets "store.example@elsewhere.example" (user info), ports or paths through.
bool isPlainHostName(std::string_view host) {
  // DNS limits: 253 characters for a name, and below 63 for a label.
  if (host.empty() || host.size() > 253) return false;
  size_t start = 0;
  while (true) {
    // "a.b-c" gives the label "a", then start 2 and the label "b-c", where it ends. A trailing dot
    // puts start at the end of the text, so the last label is empty and refused.
    size_t end = host.find('.', start);
    std::string_view label = host.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start);
    if (label.empty() || label.size() > 63 || label.front() == '-' || label.back() == '-') return false;
    for (char c : label)
      if (!std::isalnum(static_cast<unsigned char>(c)) && c != '-') return false;
    if (end == std::string_view::npos) return true;
    start = end + 1;
  }
}

}  // namespace

void FieldCodec<WebHost>::read(const Json& j, WebHost& v, LoadContext& c) {
  if (!j.is_string()) c.expected("a string", j);
  std::string host = j.get<std::string>();
  size_t start = host.rfind("https://", 0) == 0 ? 8 : host.rfind("http://", 0) == 0 ? 7 : 0;
  if (start == 0 || !isPlainHostName(std::string_view(host).substr(start)))
    c.fail(
        "expected an http(s) address of a host name only (letters, digits, '.' and '-'; no user, port, path or "
        "trailing '/'), got \"" +
        host + "\"");
  v.value = std::move(host);
}

void StoreSettings::reflect(Reflect<StoreSettings>& r) {
  r.field("packageIdentifier", &StoreSettings::packageIdentifier).field("webHost", &StoreSettings::webHost);
}

std::shared_ptr<const StoreSettings> StoreSettings::load() {
  const std::string file = Content::displayPath("assets", assetName);
  // The cast gives null for an asset of another type.
  auto settings = std::dynamic_pointer_cast<const StoreSettings>(Content::asset(assetName));
  if (!settings) throw ContentError(file, "/type", "expected \"StoreSettings\"");
  // The codecs refuse empty text, so an empty value here means the file left the field out.
  if (settings->packageIdentifier.value.empty()) throw ContentError(file, "/packageIdentifier", "missing");
  if (settings->webHost.value.empty()) throw ContentError(file, "/webHost", "missing");
  return settings;
}

}  // namespace sl
