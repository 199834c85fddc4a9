#pragma once
#include <cstdint>
#include "platform/math/Slot.h"

#include <vector>

#include <glm/vec4.hpp>

namespace sl {

class Image;

// Where a big picture is see-through and where it is one flat opaque colour, by the cells of a
// grid laid over it. Drawn large, a picture can skip its see-through cells and fill its flat ones
// without sampling or blending, which a software renderer does many times faster than blending
// every pixel. A cell counts as see-through or flat only with a margin of its neighbours' texels
// around it, so filtering at any scale the picture is drawn down to reads the same texels.
class SpriteCells {
public:
  enum class Kind : std::uint8_t { SeeThrough, Flat, Mixed };
  static constexpr int kGrid = 16;
  // Smaller pictures are drawn whole: they cover too few pixels to pay for more quads.
  static constexpr int kSmallestSide = 256;

  SpriteCells() = default;
  explicit SpriteCells(const Image& image);

  // False when the picture is drawn whole (too small, or nothing to skip or fill flat).
  bool useful() const { return useful_; }
  Kind kind(int column, int row) const { return kinds_[slot(row * kGrid + column)]; }
  // Of a flat cell.
  glm::u8vec4 colour(int column, int row) const { return colours_[slot(row * kGrid + column)]; }
  // A cell's first texel column and row; kGrid gives the picture's width and height.
  int texelX(int column) const { return column * width_ / kGrid; }
  int texelY(int row) const { return row * height_ / kGrid; }
  int width() const { return width_; }
  int height() const { return height_; }

private:
  bool useful_ = false;
  int width_ = 0;
  int height_ = 0;
  std::vector<Kind> kinds_;
  std::vector<glm::u8vec4> colours_;
};

}  // namespace sl
