/*
 * Holds an RGBA picture as one tightly packed byte vector and moves it to and from PNG files
 * through stb. The accessors and flipRows() work on the same layout, four bytes a pixel and rows
 * one after another with no padding. The static loadPng() fills a default-constructed image
 * directly, while savePng() hands the vector to stb as it is.
 */
#include "platform/render/Image.h"

#include <stb_image.h>
#include <stb_image_write.h>

#include <cassert>
#include <cstring>
#include <optional>
#include <stdexcept>

#include "platform/engine/RegularFile.h"

namespace sl {

Image::Image(int width, int height, glm::u8vec4 fill)
    : width_(width), height_(height), pixels_(std::size_t(width) * std::size_t(height) * 4) {
  assert(width > 0 && height > 0);
  for (std::size_t i = 0; i < pixels_.size(); i += 4) std::memcpy(&pixels_[i], &fill, 4);
}

glm::u8vec4 Image::pixel(int x, int y) const {
  assert(x >= 0 && y >= 0 && x < width_ && y < height_);
  // The index is computed in size_t so a large picture can't overflow int. In a picture 4 wide,
  // pixel (1, 2) starts at byte (2 * 4 + 1) * 4 = 36.
  const std::uint8_t* p = &pixels_[(std::size_t(y) * std::size_t(width_) + std::size_t(x)) * 4];
  return {p[0], p[1], p[2], p[3]};
}

void Image::setPixel(int x, int y, glm::u8vec4 colour) {
  assert(x >= 0 && y >= 0 && x < width_ && y < height_);
  std::memcpy(&pixels_[(std::size_t(y) * std::size_t(width_) + std::size_t(x)) * 4], &colour, 4);
}

void Image::flipRows() {
  const std::size_t row = std::size_t(width_) * 4;
  std::vector<std::uint8_t> scratch(row);
  // Swaps rows from the outside in. With 5 rows, 0 and 4 swap, then 1 and 3, and row 2 stays put;
  // an empty image has bottom = -1 and no pass runs.
  for (int top = 0, bottom = height_ - 1; top < bottom; ++top, --bottom) {
    std::uint8_t* a = &pixels_[static_cast<std::size_t>(top) * row];
    std::uint8_t* b = &pixels_[static_cast<std::size_t>(bottom) * row];
    std::memcpy(scratch.data(), a, row);
    std::memcpy(a, b, row);
    std::memcpy(b, scratch.data(), row);
  }
}

Image Image::loadPng(const std::filesystem::path& path) {
  int w = 0, h = 0, channels = 0;
  // stb keeps this setting between calls, so it is set here rather than relying on its last value.
  stbi_set_flip_vertically_on_load(0);
  // The final 4 makes stb expand any source to RGBA; `channels` only reports what the file held.
  std::uint8_t* decoded = stbi_load(path.string().c_str(), &w, &h, &channels, 4);
  if (!decoded) throw std::runtime_error(path.string() + ": cannot read PNG (" + stbi_failure_reason() + ")");
  Image image;
  image.width_ = w;
  image.height_ = h;
  image.pixels_.assign(decoded, decoded + std::size_t(w) * std::size_t(h) * 4);
  stbi_image_free(decoded);
  return image;
}

void Image::savePng(const std::filesystem::path& path) const {
  assert(!empty());
  // Writing into a FIFO would block, into a device would never be a picture.
  if (std::optional<std::string> kind = RegularFile::notRegular(path))
    throw std::runtime_error(path.string() + ": " + *kind + ", not a regular file");
  stbi_flip_vertically_on_write(0);
  if (!stbi_write_png(path.string().c_str(), width_, height_, 4, pixels_.data(), width_ * 4))
    throw std::runtime_error(path.string() + ": cannot write PNG");
}

}  // namespace sl
