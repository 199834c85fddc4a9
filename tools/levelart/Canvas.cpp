/*
 * Paints into a float RGB buffer and writes it out as a PNG. Each shape works out an alpha per
 * pixel, often from how much of it is covered, and hands it to blend(), which alone changes pixels
 * and clips to the picture, so shapes may lie partly outside. Order matters, as each call mixes
 * over what is already there.
 */
#include "Canvas.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include <stb_image_write.h>

namespace sl::levelart {

Colour mix(const Colour& a, const Colour& b, float t) {
  return {a[0] + (b[0] - a[0]) * t, a[1] + (b[1] - a[1]) * t, a[2] + (b[2] - a[2]) * t};
}

Canvas::Canvas(int width, int height) : width_(width), height_(height), pixels_(static_cast<size_t>(width * height)) {}

void Canvas::blend(int x, int y, const Colour& colour, float alpha) {
  if (x < 0 || y < 0 || x >= width_ || y >= height_) return;
  Colour& p = pixels_[static_cast<size_t>(y * width_ + x)];
  p = mix(p, colour, std::clamp(alpha, 0.f, 1.f));
}

void Canvas::gradient(int y0, int y1, const Colour& top, const Colour& bottom) {
  for (int y = std::max(y0, 0); y < std::min(y1, height_); ++y) {
    // The last row, y1 - 1, gets `bottom`: from 0 to 5, t is 0, 0.25, 0.5, 0.75 and 1. A band of
    // one row takes `top`, which avoids dividing by zero.
    Colour c = mix(top, bottom, y1 > y0 + 1 ? float(y - y0) / float(y1 - y0 - 1) : 0.f);
    for (int x = 0; x < width_; ++x) blend(x, y, c, 1.f);
  }
}

void Canvas::skyline(const std::vector<float>& heights, const Colour& colour) {
  for (int x = 0; x < width_ && x < static_cast<int>(heights.size()); ++x) {
    float top = heights[static_cast<size_t>(x)];
    int first = static_cast<int>(std::floor(top));
    // A top of 10.25 gives row 10 an alpha of 0.75; rows from 11 down are solid.
    blend(x, first, colour, 1.f - (top - float(first)));  // soft edge
    for (int y = first + 1; y < height_; ++y) blend(x, y, colour, 1.f);
  }
}

void Canvas::rect(float x0, float y0, float x1, float y1, const Colour& colour, float alpha) {
  for (int y = static_cast<int>(std::floor(y0)); y < static_cast<int>(std::ceil(y1)); ++y)
    for (int x = static_cast<int>(std::floor(x0)); x < static_cast<int>(std::ceil(x1)); ++x) {
      // Coverage of the pixel by the rectangle, so edges off the pixel grid stay smooth.
      float cx = std::clamp(std::min(x1, float(x + 1)) - std::max(x0, float(x)), 0.f, 1.f);
      float cy = std::clamp(std::min(y1, float(y + 1)) - std::max(y0, float(y)), 0.f, 1.f);
      blend(x, y, colour, alpha * cx * cy);
    }
}

void Canvas::triangle(float ax, float ay, float bx, float by, float cx, float cy, const Colour& colour) {
  // Twice the signed area of the triangle p, q, (x, y): the sign tells on which side of the line
  // p-q the point lies.
  auto edge = [](float px, float py, float qx, float qy, float x, float y) {
    return (qx - px) * (y - py) - (qy - py) * (x - px);
  };
  float area = edge(ax, ay, bx, by, cx, cy);
  if (area == 0.f) return;
  int x0 = static_cast<int>(std::floor(std::min({ax, bx, cx}))),
      x1 = static_cast<int>(std::ceil(std::max({ax, bx, cx})));
  int y0 = static_cast<int>(std::floor(std::min({ay, by, cy}))),
      y1 = static_cast<int>(std::ceil(std::max({ay, by, cy})));
  for (int y = y0; y <= y1; ++y)
    for (int x = x0; x <= x1; ++x) {
      // Four samples per pixel for smooth slanted edges.
      int inside = 0;
      for (float sy : {0.25f, 0.75f})
        for (float sx : {0.25f, 0.75f}) {
          float px = float(x) + sx, py = float(y) + sy;
          float w0 = edge(bx, by, cx, cy, px, py), w1 = edge(cx, cy, ax, ay, px, py), w2 = edge(ax, ay, bx, by, px, py);
          // Inside, all three edge values share the sign of the area, so the corners may come in
          // either winding order.
          if ((area > 0 && w0 >= 0 && w1 >= 0 && w2 >= 0) || (area < 0 && w0 <= 0 && w1 <= 0 && w2 <= 0)) ++inside;
        }
      if (inside) blend(x, y, colour, float(inside) / 4.f);
    }
}

void Canvas::disc(float cx, float cy, float radius, const Colour& colour, float alpha) {
  for (int y = static_cast<int>(cy - radius - 1); y <= static_cast<int>(cy + radius + 1); ++y)
    for (int x = static_cast<int>(cx - radius - 1); x <= static_cast<int>(cx + radius + 1); ++x) {
      float d = std::hypot(float(x) + 0.5f - cx, float(y) + 0.5f - cy);
      // A ramp one pixel wide: full alpha up to radius - 0.5, half at the radius, none from radius
      // + 0.5.
      blend(x, y, colour, alpha * std::clamp(radius - d + 0.5f, 0.f, 1.f));
    }
}

void Canvas::line(float ax, float ay, float bx, float by, float thickness, const Colour& colour) {
  float length = std::hypot(bx - ax, by - ay);
  // About two discs per pixel of length, close enough to merge into a stroke. At least one step
  // keeps a line of no length from dividing by zero.
  int steps = std::max(1, static_cast<int>(length * 2.f));
  for (int i = 0; i <= steps; ++i) {
    float t = float(i) / float(steps);
    disc(ax + (bx - ax) * t, ay + (by - ay) * t, thickness / 2.f, colour);
  }
}

void Canvas::vignette(float strength) {
  for (int y = 0; y < height_; ++y)
    for (int x = 0; x < width_; ++x) {
      // Offsets from the centre as a share of the size. In a corner the squares add up to nearly
      // 0.5, so 0.5 * 2.5 - 0.15 = 1.1 clamps to full strength; around the centre the result is
      // negative and clamps to none.
      float dx = (float(x) + 0.5f) / float(width_) - 0.5f, dy = (float(y) + 0.5f) / float(height_) - 0.5f;
      blend(x, y, {0.f, 0.f, 0.f}, strength * std::clamp((dx * dx + dy * dy) * 2.5f - 0.15f, 0.f, 1.f));
    }
}

void Canvas::save(const std::filesystem::path& file) const {
  std::vector<unsigned char> bytes;
  bytes.reserve(pixels_.size() * 4);
  for (const Colour& p : pixels_) {
    for (float channel : p)
      bytes.push_back(static_cast<unsigned char>(std::lround(std::clamp(channel, 0.f, 1.f) * 255.f)));
    bytes.push_back(255);
  }
  if (!stbi_write_png(file.string().c_str(), width_, height_, 4, bytes.data(), width_ * 4))
    throw std::runtime_error("cannot write " + file.string());
}

}  // namespace sl::levelart
