#pragma once
#include <array>
#include <cstdint>
#include <filesystem>
#include <vector>

namespace sl::levelart {

using Colour = std::array<float, 3>;

// Mixes two colours: t = 0 gives a, 1 gives b.
Colour mix(const Colour& a, const Colour& b, float t);

// An RGB picture painted back to front with simple shapes; coordinates in pixels, y down.
class Canvas {
public:
  Canvas(int width, int height);
  int width() const { return width_; }
  int height() const { return height_; }

  // A vertical gradient from `top` at row y0 to `bottom` at row y1 over the whole width.
  void gradient(int y0, int y1, const Colour& top, const Colour& bottom);
  // Fills from each column's height (rows from the top) down to the bottom edge.
  void skyline(const std::vector<float>& heights, const Colour& colour);
  void rect(float x0, float y0, float x1, float y1, const Colour& colour, float alpha = 1.f);
  void triangle(float ax, float ay, float bx, float by, float cx, float cy, const Colour& colour);
  void disc(float cx, float cy, float radius, const Colour& colour, float alpha = 1.f);
  void line(float ax, float ay, float bx, float by, float thickness, const Colour& colour);
  // Darkens towards the corners, a frame for the button.
  void vignette(float strength);

  // 8-bit RGBA PNG. Throws std::runtime_error when the file cannot be written.
  void save(const std::filesystem::path& file) const;

private:
  void blend(int x, int y, const Colour& colour, float alpha);

  int width_;
  int height_;
  std::vector<Colour> pixels_;
};

}  // namespace sl::levelart
