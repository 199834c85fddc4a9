#pragma once
#include <cstdint>
#include <filesystem>
#include <glm/vec4.hpp>
#include <string>
#include <vector>

namespace sl {

// An 8-bit RGBA picture in memory, rows top to bottom: screenshots, read-backs, decoded PNGs.
class Image {
public:
  Image() = default;
  Image(int width, int height, glm::u8vec4 fill = {0, 0, 0, 255});

  int width() const { return width_; }
  int height() const { return height_; }
  bool empty() const { return pixels_.empty(); }

  // (0, 0) is the top-left pixel.
  glm::u8vec4 pixel(int x, int y) const;
  void setPixel(int x, int y, glm::u8vec4 colour);
  const std::uint8_t* data() const { return pixels_.data(); }
  std::uint8_t* data() { return pixels_.data(); }

  // Turns a bottom-to-top read-back (OpenGL's row order) into top-to-bottom.
  void flipRows();

  // Throws std::runtime_error naming the file and stb's reason.
  static Image loadPng(const std::filesystem::path& path);
  void savePng(const std::filesystem::path& path) const;

private:
  int width_ = 0;
  int height_ = 0;
  std::vector<std::uint8_t> pixels_;
};

}  // namespace sl
