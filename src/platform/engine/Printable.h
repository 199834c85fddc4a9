#pragma once
#include <cstddef>
#include <string>
#include <string_view>

namespace sl {

// Text from a file or a script line made safe to show on one line: control characters and bytes
// that are not UTF-8 become escapes (\n, \t, \x01, \xff), and text longer than `limit` keeps its
// first and last limit/2 bytes around " ... (N bytes) ... ". Escaping what is escaped changes nothing.
std::string printable(std::string_view text, std::size_t limit = 400);

}  // namespace sl
