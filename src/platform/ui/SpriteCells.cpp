/*
 * Sorts a picture's grid cells into see-through, flat and mixed in one pass at construction; the
 * accessors then only look up the results. Each cell is judged with a margin of neighbouring
 * texels, cut off at the picture's edges.
 */
#include "platform/ui/SpriteCells.h"

#include <algorithm>

#include "platform/math/Slot.h"
#include "platform/render/Image.h"

namespace sl {

SpriteCells::SpriteCells(const Image& image) : width_(image.width()), height_(image.height()) {
  // The cell vectors stay empty here, so kind and colour may be called only once useful has
  // returned true.
  if (width_ < kSmallestSide || height_ < kSmallestSide) return;
  kinds_.assign(kGrid * kGrid, Kind::Mixed);
  colours_.assign(kGrid * kGrid, glm::u8vec4(0));
  // A picture drawn at a sixteenth of its size still samples within a quarter cell of a pixel.
  const int margin = std::max(2, width_ / kGrid / 4);
  const std::uint8_t* pixels = image.data();
  for (int row = 0; row < kGrid; ++row) {
    for (int column = 0; column < kGrid; ++column) {
      // At a width of 256 the margin is 4, so column 1, texels 16 to 31, is judged on texels 12 to
      // 35.
      const int x0 = std::max(0, texelX(column) - margin), x1 = std::min(width_, texelX(column + 1) + margin);
      const int y0 = std::max(0, texelY(row) - margin), y1 = std::min(height_, texelY(row + 1) + margin);
      const std::uint8_t* first = pixels + (std::size_t(y0) * std::size_t(width_) + std::size_t(x0)) * 4;
      // The first texel of the widened area is the reference the others must match to be flat.
      bool seeThrough = true, flat = first[3] == 255;
      for (int y = y0; y < y1 && (seeThrough || flat); ++y) {
        const std::uint8_t* p = pixels + (std::size_t(y) * std::size_t(width_) + std::size_t(x0)) * 4;
        for (int x = x0; x < x1; ++x, p += 4) {
          seeThrough = seeThrough && p[3] == 0;
          flat = flat && p[0] == first[0] && p[1] == first[1] && p[2] == first[2] && p[3] == 255;
        }
      }
      const int cell = row * kGrid + column;
      if (seeThrough) kinds_[slot(cell)] = Kind::SeeThrough;
      else if (flat) kinds_[slot(cell)] = Kind::Flat;
      // Stored for mixed cells too, where it is merely the corner texel and does not stand for the
      // cell.
      colours_[slot(cell)] = {first[0], first[1], first[2], first[3]};
      useful_ = useful_ || kinds_[slot(cell)] != Kind::Mixed;
    }
  }
}

}  // namespace sl
