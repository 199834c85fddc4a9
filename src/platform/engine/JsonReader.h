#pragma once
#include <cstddef>
#include <filesystem>
#include <string>
#include <string_view>

#include "platform/engine/LoadContext.h"

namespace sl {

// Limits far beyond any real content, so that a hostile or corrupt file is refused with a
// content error instead of exhausting the stack (nesting), memory or time (long arrays and
// strings) of everything that later walks, copies or prints it.
struct JsonLimits {
  static constexpr std::size_t maxDepth = 100;
  static constexpr std::size_t maxArrayLength = 20000;
  static constexpr std::size_t maxStringLength = 65536;
};

// Parses JSON text within JsonLimits. Throws ContentError naming `file`: a syntax error as
// "malformed JSON", a number beyond a double or a broken limit at the JSON path of that value.
Json parseJsonWithinLimits(std::string_view text, const std::string& file);
// Reads and parses a whole file the same way; a missing file is "no such file".
Json readJsonFile(const std::filesystem::path& path, const std::string& shown);

}  // namespace sl
