/*
 * Turns JSON members into checked C++ values for the animation loaders. The readers of a single
 * member open a scoped path step before looking their key up, so even an absent member is reported
 * at its own path. LoadContext's fail and expected do not return, which is why the code after a
 * check uses the value directly.
 */
#include "platform/anim/AnimJson.h"

#include "platform/engine/JsonReader.h"

namespace sl::animjson {

Json readFile(const std::filesystem::path& file) { return readJsonFile(file, file.string()); }

void checkObject(LoadContext& context, const Json& value, std::initializer_list<std::string_view> allowed) {
  if (!value.is_object()) context.expected("an object", value);
  for (const auto& [key, member] : value.items()) {
    bool known = false;
    std::string list;
    for (std::string_view name : allowed) {
      known = known || name == key;
      if (!list.empty()) list += ", ";
      list += name;
    }
    if (!known) {
      // The path gains the key only when it is unknown, so the error points at the misspelt member
      // itself.
      LoadContext::Step step(context, key);
      context.fail("unknown key (expected one of " + list + ")");
    }
  }
}

// The result refers into `object`, so the document has to outlive it.
const Json& array(LoadContext& context, const Json& object, const char* key) {
  LoadContext::Step step(context, key);
  auto it = object.find(key);
  if (it == object.end()) context.fail("expected an array, got nothing");
  if (!it->is_array()) context.expected("an array", *it);
  return *it;
}

std::string name(LoadContext& context, const Json& object, const char* key) {
  LoadContext::Step step(context, key);
  auto it = object.find(key);
  if (it == object.end()) context.fail("expected a name, got nothing");
  // The type is tested first because get_ref on another JSON type throws the library's own
  // exception, without file or path.
  if (!it->is_string() || it->get_ref<const std::string&>().empty()) context.expected("a name", *it);
  return it->get<std::string>();
}

double number(LoadContext& context, const Json& object, const char* key, std::optional<double> fallback, double minimum,
              const char* expected) {
  LoadContext::Step step(context, key);
  auto it = object.find(key);
  if (it == object.end()) {
    if (!fallback) context.fail(std::string("expected ") + expected + ", got nothing");
    return *fallback;
  }
  // The minimum is inclusive and the fallback is not compared with it; a caller needing a strict
  // or upper bound tests again.
  if (!it->is_number() || it->get<double>() < minimum) context.expected(expected, *it);
  return it->get<double>();
}

bool boolean(LoadContext& context, const Json& object, const char* key, bool fallback) {
  LoadContext::Step step(context, key);
  auto it = object.find(key);
  if (it == object.end()) return fallback;
  if (!it->is_boolean()) context.expected("true or false", *it);
  return it->get<bool>();
}

}  // namespace sl::animjson
