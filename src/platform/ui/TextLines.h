#pragma once
#include <string_view>
#include <vector>

#include <glm/vec2.hpp>

struct ImFont;

namespace sl {

// The lines a label's text breaks into, drawn in `font` at `size` pixels: at "\n", and with
// `wrap` also between words where a line would run past `width`. A word longer than the width
// still gets a line of its own rather than none. The views point into `text`.
std::vector<std::string_view> breakLines(ImFont& font, float size, std::string_view text, bool wrap, float width);

// How wide the widest line is and how tall the lines stand (one `size` each), in pixels.
glm::vec2 linesExtent(ImFont& font, float size, const std::vector<std::string_view>& lines);

}  // namespace sl
