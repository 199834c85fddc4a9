#include "platform/ui/ProceduralSprites.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <vector>

#include <glm/gtc/constants.hpp>

#include <glm/geometric.hpp>
#include <glm/vec2.hpp>

namespace sl {
namespace {

// Coverage of a pixel by a shape given as a signed distance in pixels (negative inside), with a
// one-pixel soft edge so shapes stay smooth when scaled.
float coverage(float distance) { return std::clamp(0.5f - distance, 0.f, 1.f); }

// Fills every pixel with `colour` at the alpha the function gives for the pixel's centre.
Image paintAlpha(int size, glm::u8vec4 colour, const std::function<float(glm::vec2)>& alpha) {
  Image image(size, size, {colour.r, colour.g, colour.b, 0});
  for (int y = 0; y < size; ++y)
    for (int x = 0; x < size; ++x) {
      const float a = std::clamp(alpha({float(x) + 0.5f, float(y) + 0.5f}), 0.f, 1.f);
      image.setPixel(x, y, {colour.r, colour.g, colour.b, static_cast<std::uint8_t>(std::lround(a * colour.a))});
    }
  return image;
}

// The same for a shape given as a signed distance in pixels (negative inside).
Image paint(int size, glm::u8vec4 colour, const std::function<float(glm::vec2)>& distance) {
  return paintAlpha(size, colour, [&](glm::vec2 p) { return coverage(distance(p)); });
}

float segmentDistance(glm::vec2 p, glm::vec2 a, glm::vec2 b) {
  const glm::vec2 ab = b - a;
  const float t = std::clamp(glm::dot(p - a, ab) / glm::dot(ab, ab), 0.f, 1.f);
  return glm::length(p - (a + ab * t));
}

// Distance to an axis-aligned box from its centre and half size.
float boxDistance(glm::vec2 p, glm::vec2 centre, glm::vec2 half) {
  const glm::vec2 d = glm::abs(p - centre) - half;
  return glm::length(glm::max(d, glm::vec2(0.f))) + std::min(std::max(d.x, d.y), 0.f);
}

// Signed distance to a closed polygon: negative inside (even-odd rule).
float polygonDistance(glm::vec2 p, const std::vector<glm::vec2>& points) {
  float distance = 1e9f;
  bool inside = false;
  for (size_t i = 0, j = points.size() - 1; i < points.size(); j = i++) {
    const glm::vec2 a = points[j], b = points[i];
    distance = std::min(distance, segmentDistance(p, a, b));
    if ((a.y > p.y) != (b.y > p.y) && p.x < a.x + (p.y - a.y) * (b.x - a.x) / (b.y - a.y)) inside = !inside;
  }
  return inside ? -distance : distance;
}

Image scope() {
  constexpr int kSize = 1024;
  const glm::vec2 c(kSize * 0.5f);
  const float window = kSize * 0.49f;
  const float hair = kSize * 0.0012f;      // half width of the fine crosshair
  const float post = kSize * 0.009f;       // half width of the thick outer posts
  const float postStart = window * 0.42f;  // posts run from here to the edge
  const float mark = kSize * 0.006f;
  const float shadeStart = window * 0.86f;  // the glass darkens towards its edge
  return paintAlpha(kSize, {0, 0, 0, 255}, [=](glm::vec2 p) {
    const float r = glm::length(p - c);
    float shape = window - r;  // outside the window: the mask
    shape = std::min(shape, boxDistance(p, c, {window, hair}));
    shape = std::min(shape, boxDistance(p, c, {hair, window}));
    const float mid = (postStart + window) * 0.5f, half = (window - postStart) * 0.5f;
    for (float sign : {-1.f, 1.f}) {
      shape = std::min(shape, boxDistance(p, c + glm::vec2(sign * mid, 0.f), {half, post}));
      shape = std::min(shape, boxDistance(p, c + glm::vec2(0.f, sign * mid), {post, half}));
      // Range marks on the fine lines between the centre and the posts.
      for (int i = 1; i <= 4; ++i) {
        const float at = sign * postStart * float(i) / 5.f;
        shape = std::min(shape, glm::length(p - (c + glm::vec2(at, 0.f))) - mark);
        shape = std::min(shape, glm::length(p - (c + glm::vec2(0.f, at))) - mark);
      }
    }
    const float t = std::clamp((r - shadeStart) / (window - shadeStart), 0.f, 1.f);
    return std::max(coverage(shape), 0.6f * t * t);
  });
}

// Parts of a soldier's head-and-shoulders portrait, laid one over another and each tinted with
// one of the character's colours. Rows run top to bottom.
std::optional<Image> portraitPart(const std::string& name, int size) {
  const float s = float(size);
  const glm::u8vec4 white{255, 255, 255, 255};
  const glm::vec2 head(s * 0.5f, s * 0.45f);
  if (name == "PortraitBody")
    return paint(size, white, [=](glm::vec2 p) {
      // Shoulders: a wide box with rounded top corners, cut by the bottom edge.
      return boxDistance(p, {s * 0.5f, s * 0.92f}, {s * 0.30f, s * 0.22f}) - s * 0.12f;
    });
  if (name == "PortraitHead")
    return paint(size, white, [=](glm::vec2 p) {
      const glm::vec2 d = (p - head) / glm::vec2(0.8f, 1.f);
      const float face = glm::length(d) - s * 0.17f;
      const float neck = boxDistance(p, {s * 0.5f, s * 0.64f}, {s * 0.07f, s * 0.08f});
      return std::min(face, neck);
    });
  if (name == "PortraitHelmet")
    return paint(size, white, [=](glm::vec2 p) {
      // A dome over the brow with a brim.
      const glm::vec2 centre(s * 0.5f, s * 0.42f);
      const float dome = std::max(glm::length((p - centre) / glm::vec2(1.f, 0.85f)) - s * 0.19f, p.y - s * 0.40f);
      const float brim = boxDistance(p, {s * 0.5f, s * 0.40f}, {s * 0.22f, s * 0.025f});
      return std::min(dome, brim);
    });
  if (name == "PortraitRifle")
    return paint(size, white, [=](glm::vec2 p) {
      // Slung across the chest, muzzle up to the right.
      return std::min(segmentDistance(p, {s * 0.18f, s * 0.98f}, {s * 0.88f, s * 0.62f}) - s * 0.03f,
                      segmentDistance(p, {s * 0.42f, s * 0.86f}, {s * 0.46f, s * 0.96f}) - s * 0.025f);
    });
  return std::nullopt;
}

}  // namespace

bool ProceduralSprites::has(const std::string& name) {
  for (const char* known : {"Scope", "Circle", "Ring", "Cross", "Star", "Tick", "Arrow", "Vignette", "PortraitBody",
                            "PortraitHead", "PortraitHelmet", "PortraitRifle"})
    if (name == known) return true;
  return false;
}

std::optional<Image> ProceduralSprites::make(const std::string& name) {
  constexpr int kSize = 128;
  const glm::vec2 c(kSize * 0.5f);
  const float radius = kSize * 0.5f - 1.f;
  const glm::u8vec4 white{255, 255, 255, 255};
  if (name == "Scope") return scope();
  if (std::optional<Image> part = portraitPart(name, kSize)) return part;
  if (name == "Circle") return paint(kSize, white, [=](glm::vec2 p) { return glm::length(p - c) - radius; });
  if (name == "Ring") {
    const float half = kSize * 0.05f;
    return paint(kSize, white, [=](glm::vec2 p) { return std::abs(glm::length(p - c) - (radius - half)) - half; });
  }
  if (name == "Cross") {
    // Two diagonal strokes as thick as the ring's, corner to corner.
    const float half = kSize * 0.05f, inset = kSize * 0.12f, far = kSize - inset;
    return paint(kSize, white, [=](glm::vec2 p) {
      return std::min(segmentDistance(p, {inset, inset}, {far, far}), segmentDistance(p, {inset, far}, {far, inset})) -
             half;
    });
  }
  if (name == "Star") {
    // Five points, one straight up (rows run top to bottom).
    std::vector<glm::vec2> points;
    for (int i = 0; i < 10; ++i) {
      const float angle = -glm::half_pi<float>() + float(i) * glm::pi<float>() / 5.f;
      const float r = i % 2 == 0 ? radius : radius * 0.4f;
      points.push_back(c + glm::vec2(std::cos(angle), std::sin(angle)) * r + glm::vec2(0.f, kSize * 0.05f));
    }
    return paint(kSize, white, [points](glm::vec2 p) { return polygonDistance(p, points); });
  }
  if (name == "Tick") {
    // Rows run top to bottom: the short stroke goes down to the bottom point, the long one up.
    const glm::vec2 left(kSize * 0.18f, kSize * 0.52f), bottom(kSize * 0.42f, kSize * 0.76f),
        right(kSize * 0.84f, kSize * 0.24f);
    const float half = kSize * 0.07f;
    return paint(kSize, white, [=](glm::vec2 p) {
      return std::min(segmentDistance(p, left, bottom), segmentDistance(p, bottom, right)) - half;
    });
  }
  if (name == "Arrow") {
    // A broad head pointing up (rows run top to bottom).
    const std::vector<glm::vec2> points = {
        {c.x, kSize * 0.08f}, {kSize * 0.9f, kSize * 0.72f}, {c.x, kSize * 0.56f}, {kSize * 0.1f, kSize * 0.72f}};
    return paint(kSize, white, [points](glm::vec2 p) { return polygonDistance(p, points); });
  }
  if (name == "Vignette") {
    // Clear in the middle, deepening toward the edges and most in the corners.
    return paintAlpha(kSize, white, [=](glm::vec2 p) {
      const glm::vec2 d = (p - c) / c;
      return std::clamp((glm::length(d) - 0.55f) / 0.85f, 0.f, 1.f);
    });
  }
  return std::nullopt;
}

}  // namespace sl
