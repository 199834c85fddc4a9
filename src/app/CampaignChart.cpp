/*
 * Draws level summaries as a bar chart straight into pixels, with a small built-in font for the
 * text. Rectangles, bars, grid lines and letters alike go through fill, which clips to the image.
 * draw lays down the legend and grid first, then a pair of bars with an index for each level, and
 * the base line last. Both bar kinds share one plot height: clear rate against 100%, median time
 * against the slowest level.
 */
#include "app/CampaignChart.h"
#include "platform/math/Slot.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <map>
#include <string>

namespace sl {
namespace {

using Colour = glm::u8vec4;
const Colour kBackground{250, 249, 245, 255};
const Colour kInk{40, 40, 44, 255};
const Colour kGrid{215, 213, 206, 255};
const Colour kClearRate{76, 153, 88, 255};
const Colour kTime{66, 110, 180, 255};

// A 5 x 7 pixel font for the few letters the chart writes, a row a string.
const std::map<char, std::array<const char*, 7>>& glyphs() {
  static const std::map<char, std::array<const char*, 7>> font{
      {'0', {" ### ", "#   #", "#  ##", "# # #", "##  #", "#   #", " ### "}},
      {'1', {"  #  ", " ##  ", "  #  ", "  #  ", "  #  ", "  #  ", " ### "}},
      {'2', {" ### ", "#   #", "    #", "   # ", "  #  ", " #   ", "#####"}},
      {'3', {"#####", "   # ", "  #  ", "   # ", "    #", "#   #", " ### "}},
      {'4', {"   # ", "  ## ", " # # ", "#  # ", "#####", "   # ", "   # "}},
      {'5', {"#####", "#    ", "#### ", "    #", "    #", "#   #", " ### "}},
      {'6', {"  ## ", " #   ", "#    ", "#### ", "#   #", "#   #", " ### "}},
      {'7', {"#####", "    #", "   # ", "  #  ", " #   ", " #   ", " #   "}},
      {'8', {" ### ", "#   #", "#   #", " ### ", "#   #", "#   #", " ### "}},
      {'9', {" ### ", "#   #", "#   #", " ####", "    #", "   # ", " ##  "}},
      {'%', {"##   ", "##  #", "   # ", "  #  ", " #   ", "#  ##", "   ##"}},
      {'A', {" ### ", "#   #", "#   #", "#####", "#   #", "#   #", "#   #"}},
      {'C', {" ### ", "#   #", "#    ", "#    ", "#    ", "#   #", " ### "}},
      {'D', {"#### ", "#   #", "#   #", "#   #", "#   #", "#   #", "#### "}},
      {'E', {"#####", "#    ", "#    ", "#### ", "#    ", "#    ", "#####"}},
      {'I', {" ### ", "  #  ", "  #  ", "  #  ", "  #  ", "  #  ", " ### "}},
      {'L', {"#    ", "#    ", "#    ", "#    ", "#    ", "#    ", "#####"}},
      {'M', {"#   #", "## ##", "# # #", "# # #", "#   #", "#   #", "#   #"}},
      {'N', {"#   #", "##  #", "# # #", "#  ##", "#   #", "#   #", "#   #"}},
      {'R', {"#### ", "#   #", "#   #", "#### ", "# #  ", "#  # ", "#   #"}},
      {'S', {" ####", "#    ", "#    ", " ### ", "    #", "    #", "#### "}},
      {'T', {"#####", "  #  ", "  #  ", "  #  ", "  #  ", "  #  ", "  #  "}},
      {'V', {"#   #", "#   #", "#   #", "#   #", "#   #", " # # ", "  #  "}},
      {'X', {"#   #", "#   #", " # # ", "  #  ", " # # ", "#   #", "#   #"}},
      {'F', {"#####", "#    ", "#    ", "#### ", "#    ", "#    ", "#    "}},
      {'O', {" ### ", "#   #", "#   #", "#   #", "#   #", "#   #", " ### "}},
  };
  return font;
}

// Covers x0 to x1 and y0 to y1 without the end column and row, so x1 - x0 is the width. Clipping
// happens in the loop bounds, so a rectangle that is empty or wholly outside draws nothing.
void fill(Image& image, int x0, int y0, int x1, int y1, Colour colour) {
  for (int y = std::max(0, y0); y < std::min(image.height(), y1); ++y)
    for (int x = std::max(0, x0); x < std::min(image.width(), x1); ++x) image.setPixel(x, y, colour);
}

// Text at a top-left corner, each font pixel `scale` pixels wide; unknown letters leave a gap.
void write(Image& image, int x, int y, const std::string& text, Colour colour, int scale = 2) {
  for (char letter : text) {
    auto glyph = glyphs().find(letter);
    if (glyph != glyphs().end())
      for (int row = 0; row < 7; ++row)
        for (int column = 0; column < 5; ++column)
          if (glyph->second[slot(row)][column] == '#')
            fill(image, x + column * scale, y + row * scale, x + (column + 1) * scale, y + (row + 1) * scale, colour);
    // Five glyph columns and one blank one: 12 pixels a letter at scale 2. A character missing
    // from the font, such as a space, advances just as far.
    x += 6 * scale;
  }
}

// Leaves out the blank column after the last letter: "100%" at scale 2 is 4 * 12 - 2 = 46 pixels.
// This must stay in step with the advance in write, or labels drift off centre.
int textWidth(const std::string& text, int scale = 2) { return static_cast<int>(text.size()) * 6 * scale - scale; }

}  // namespace

Image CampaignChart::draw(const std::vector<CampaignReport::Summary>& levels) {
  Image image(kWidth, kHeight, kBackground);
  // The margins hold the legend, scale labels and indices, leaving a plot from x 56 to 644 and y
  // 56 to 264, 588 by 208 pixels.
  const int left = 56, right = kWidth - 76, top = 56, bottom = kHeight - 36;
  const int plotHeight = bottom - top;

  double slowest = 0.0;
  for (const auto& level : levels) slowest = std::max(slowest, level.medianSeconds);
  const int slowestShown = static_cast<int>(std::ceil(slowest));

  // Legend, then the scale of each bar kind.
  fill(image, left, 16, left + 14, 30, kClearRate);
  write(image, left + 22, 16, "CLEARED", kInk);
  // Placed after the measured first entry: 56 + 22 + 82 + 30 = 190.
  const int timeLegend = left + 22 + textWidth("CLEARED") + 30;
  fill(image, timeLegend, 16, timeLegend + 14, 30, kTime);
  write(image, timeLegend + 22, 16, "MEDIAN TIME", kInk);

  for (int quarter = 0; quarter <= 4; ++quarter) {
    // Gives the lines y 264, 212, 160, 108 and 56 from the bottom up. Only the even quarters get
    // labels, raised by 7 to centre the 14-pixel text on its line.
    const int y = bottom - plotHeight * quarter / 4;
    fill(image, left, y, right, y + 1, kGrid);
    if (quarter % 2 == 0) {
      const std::string label = std::to_string(quarter * 25) + "%";
      write(image, left - 8 - textWidth(label), y - 7, label, kInk);
      write(image, right + 8, y - 7, std::to_string(slowestShown * quarter / 4) + " S", kTime);
    }
  }

  // At least 1, so an empty list does not divide by zero and still yields a chart with its grid
  // and legend.
  const int count = std::max<int>(1, static_cast<int>(levels.size()));
  const int group = (right - left) / count;
  // With ten levels a group is 58 pixels and a bar 17. With very many levels the bars stay 2
  // pixels wide.
  const int bar = std::max(2, group * 3 / 10);
  for (int i = 0; i < static_cast<int>(levels.size()); ++i) {
    const auto& level = levels[static_cast<size_t>(i)];
    // Centres the two bars and the 4-pixel gap between them in the group: (58 - 34 - 4) / 2 = 10
    // pixels in for ten levels.
    const int x = left + i * group + (group - 2 * bar - 4) / 2;
    const double rate = level.runs > 0 ? static_cast<double>(level.cleared) / level.runs : 0.0;
    const double time = slowest > 0.0 ? level.medianSeconds / slowest : 0.0;
    // Image y grows downwards, so the height is taken off the bottom: a rate of 0.75 is 156 pixels
    // and starts at y 108.
    fill(image, x, bottom - static_cast<int>(std::lround(rate * plotHeight)), x + bar, bottom, kClearRate);
    fill(image, x + bar + 4, bottom - static_cast<int>(std::lround(time * plotHeight)), x + 2 * bar + 4, bottom, kTime);
    const std::string index = std::to_string(level.index);
    write(image, left + i * group + (group - textWidth(index)) / 2, bottom + 10, index, kInk);
  }
  // Drawn last, so it replaces the grid line at 0%.
  fill(image, left, bottom, right, bottom + 1, kInk);
  return image;
}

}  // namespace sl
