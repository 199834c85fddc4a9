#pragma once
#include <filesystem>
#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>

#include "platform/engine/LoadContext.h"

namespace sl {

// Reading helpers shared by the controller and clip-set loaders. Each one steps the context's
// JSON path to the member it reads, so a failure names file, path and what was expected.
namespace animjson {

// Parses a whole file; a missing file or a syntax error becomes a ContentError.
Json readFile(const std::filesystem::path& file);

// `value` must be an object whose keys are all in `allowed`; a misspelt key is an error rather
// than a silently ignored setting.
void checkObject(LoadContext& context, const Json& value, std::initializer_list<std::string_view> allowed);

// A required array member.
const Json& array(LoadContext& context, const Json& object, const char* key);
// A required, non-empty string member.
std::string name(LoadContext& context, const Json& object, const char* key);
// A number member, `fallback` when absent (required when there is none), at least `minimum`.
double number(LoadContext& context, const Json& object, const char* key, std::optional<double> fallback, double minimum,
              const char* expected);
bool boolean(LoadContext& context, const Json& object, const char* key, bool fallback);

}  // namespace animjson
}  // namespace sl
