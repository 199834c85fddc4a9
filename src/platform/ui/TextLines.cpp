/*
 * Splits label text into lines and measures them. breakLines cuts at newlines first, then wraps
 * each piece by the font's own measurements; linesExtent takes the resulting views, so the text
 * must outlive them.
 */
#include "platform/ui/TextLines.h"

#include <imgui.h>

#include <algorithm>
#include <cfloat>

namespace sl {

std::vector<std::string_view> breakLines(ImFont& font, float size, std::string_view text, bool wrap, float width) {
  std::vector<std::string_view> lines;
  auto addLine = [&](std::string_view line) {
    while (wrap && width > 0.f && !line.empty()) {
      const char* end = font.CalcWordWrapPositionA(size / font.FontSize, line.data(), line.data() + line.size(), width);
      if (end >= line.data() + line.size()) break;
      // Forces progress when nothing fits the width; otherwise the loop would never end.
      if (end == line.data()) ++end;
      std::string_view head = line.substr(0, size_t(end - line.data()));
      while (!head.empty() && head.back() == ' ') head.remove_suffix(1);
      lines.push_back(head);
      // Cuts at the break itself, not at the trimmed head, and then drops the spaces that would
      // indent the next line.
      line.remove_prefix(size_t(end - line.data()));
      while (!line.empty() && line.front() == ' ') line.remove_prefix(1);
    }
    // Pushed even when empty, so blank lines keep their height.
    lines.push_back(line);
  };
  std::string_view rest = text;
  for (size_t cut; (cut = rest.find('\n')) != std::string_view::npos; rest.remove_prefix(cut + 1))
    addLine(rest.substr(0, cut));
  // Text after the last newline: "a\n" gives "a" and an empty line, and empty text gives one empty
  // line.
  addLine(rest);
  return lines;
}

glm::vec2 linesExtent(ImFont& font, float size, const std::vector<std::string_view>& lines) {
  float widest = 0.f;
  for (std::string_view line : lines)
    widest = std::max(widest, font.CalcTextSizeA(size, FLT_MAX, 0.f, line.data(), line.data() + line.size()).x);
  return {widest, size * float(lines.size())};
}

}  // namespace sl
