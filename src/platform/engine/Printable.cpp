#include "platform/engine/Printable.h"

#include <algorithm>

namespace sl {
namespace {

// Length of the UTF-8 sequence starting at `i`, or 0 when it is not a valid one.
std::size_t utf8Length(std::string_view text, std::size_t i) {
  const auto byte = [&](std::size_t k) { return static_cast<unsigned char>(text[k]); };
  const unsigned char lead = byte(i);
  const std::size_t length = lead >= 0xc2 && lead <= 0xdf   ? 2
                             : lead >= 0xe0 && lead <= 0xef ? 3
                             : lead >= 0xf0 && lead <= 0xf4 ? 4
                                                            : 0;
  if (length == 0 || i + length > text.size()) return 0;
  for (std::size_t k = 1; k < length; ++k)
    if ((byte(i + k) & 0xc0) != 0x80) return 0;
  const unsigned char second = byte(i + 1);
  if ((lead == 0xe0 && second < 0xa0) || (lead == 0xed && second > 0x9f) ||  // overlong, surrogates
      (lead == 0xf0 && second < 0x90) || (lead == 0xf4 && second > 0x8f))    // overlong, beyond U+10FFFF
    return 0;
  return length;
}

// Escapes text from `i` on until the output reaches `until` bytes; `i` ends after what was taken.
std::string escapeFrom(std::string_view text, std::size_t& i, std::size_t until) {
  static const char* hex = "0123456789abcdef";
  std::string out;
  while (i < text.size() && out.size() < until) {
    const auto c = static_cast<unsigned char>(text[i]);
    if (c >= 0x20 && c < 0x7f) {
      out += static_cast<char>(c);
      ++i;
    } else if (c == '\n') {
      out += "\\n", ++i;
    } else if (c == '\r') {
      out += "\\r", ++i;
    } else if (c == '\t') {
      out += "\\t", ++i;
    } else if (std::size_t length = c >= 0x80 ? utf8Length(text, i) : 0) {
      out.append(text.substr(i, length));
      i += length;
    } else {
      out += "\\x";
      out += hex[c >> 4];
      out += hex[c & 15];
      ++i;
    }
  }
  return out;
}

}  // namespace

std::string printable(std::string_view text, std::size_t limit) {
  std::size_t end = 0;
  std::string whole = escapeFrom(text, end, limit);
  if (end == text.size()) return whole;
  // Keep the start and the end: a message wrapping others says at its end what went wrong.
  std::size_t headEnd = 0;
  const std::string head = escapeFrom(text, headEnd, limit / 2);
  std::size_t tailStart = std::max(headEnd, text.size() - limit / 2);
  while (tailStart < text.size() && (static_cast<unsigned char>(text[tailStart]) & 0xc0) == 0x80) ++tailStart;
  const std::string tail = escapeFrom(text, tailStart, std::string::npos);
  return head + " ... (" + std::to_string(text.size()) + " bytes) ... " + tail;
}

}  // namespace sl
