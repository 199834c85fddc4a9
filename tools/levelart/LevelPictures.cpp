/*
 * Paints ten small landscapes, one function each, and lists them by level name in a table. A scene
 * is built from back to front, sky first and then ground and objects, because later shapes cover
 * earlier ones. Each call starts its own Rng from the seed, so no random state passes between
 * pictures; within one, an added or removed draw shifts all the later ones. Horizons follow the
 * canvas size while many details use fixed pixel offsets, so another size changes the composition.
 */
#include "LevelPictures.h"

#include <cmath>

namespace sl::levelart {
namespace {

// xorshift64*: the same seed gives the same picture on every platform.
class Rng {
public:
  // The + 1 keeps seed 0 from giving state 0, where the shifts and xors would stay at 0 for good.
  explicit Rng(std::uint64_t seed) : state_(seed * 0x9E3779B97F4A7C15ull + 1) {}
  float next() {
    state_ ^= state_ >> 12;
    state_ ^= state_ << 25;
    state_ ^= state_ >> 27;
    // The shift leaves the top 24 bits of the product, which a float holds exactly; divided by
    // 2^24 they lie from 0 up to but not including 1.
    return float((state_ * 0x2545F4914F6CDD1Dull) >> 40) / float(1 << 24);
  }
  float range(float lo, float hi) { return lo + (hi - lo) * next(); }

private:
  std::uint64_t state_;
};

// A ridge line: `base` rows from the top, swinging by up to `amplitude` over a few waves.
std::vector<float> ridge(const Canvas& c, Rng& rng, float base, float amplitude, int waves) {
  std::vector<float> phases, freqs;
  for (int i = 0; i < waves; ++i) {
    phases.push_back(rng.range(0.f, 6.283f));
    // Later waves are faster: the first gets a frequency from 1 to 3, the third from 3 to 9.
    freqs.push_back(rng.range(1.f, 3.f) * float(i + 1));
  }
  std::vector<float> heights(static_cast<size_t>(c.width()));
  for (int x = 0; x < c.width(); ++x) {
    float u = float(x) / float(c.width()), h = 0.f;
    // A frequency of 2 makes one full period across the picture. Faster waves count less, the
    // third only a third as much as the first.
    for (int i = 0; i < waves; ++i) h += std::sin(u * freqs[size_t(i)] * 3.1416f + phases[size_t(i)]) / float(i + 1);
    // Rows count downwards, so a positive sum raises the ridge. Three waves sum to at most 1.83,
    // so an amplitude of 14 moves it by about 17 rows at most.
    heights[size_t(x)] = base - amplitude * h / 1.5f;
  }
  return heights;
}

struct Sky {
  Colour top, horizon;
};

// Paints the sky, a far ridge tinted 55 percent towards the horizon colour as haze, and nearer
// hills 14 rows lower. Both ridges fill down to the bottom edge, so the ground has to be painted
// after this call. The ridges draw from the caller's rng and so affect what the scene draws next.
void backdrop(Canvas& c, Rng& rng, const Sky& sky, const Colour& hills, float horizon) {
  c.gradient(0, static_cast<int>(horizon) + 2, sky.top, sky.horizon);
  c.skyline(ridge(c, rng, horizon - 18.f, 14.f, 3), mix(hills, sky.horizon, 0.55f));
  c.skyline(ridge(c, rng, horizon - 4.f, 8.f, 4), hills);
}

const Colour kDay{0.36f, 0.58f, 0.82f}, kHaze{0.80f, 0.84f, 0.86f};
const Colour kDusk{0.25f, 0.22f, 0.42f}, kGlow{0.95f, 0.62f, 0.36f};
const Colour kGreen{0.30f, 0.40f, 0.22f}, kDry{0.62f, 0.54f, 0.36f};
const Colour kSilhouette{0.10f, 0.11f, 0.12f}, kConcrete{0.55f, 0.55f, 0.52f};

void harbour(Canvas& c, std::uint64_t seed) {
  Rng rng(seed);
  float h = float(c.height()) * 0.58f;
  backdrop(c, rng, {kDay, kHaze}, {0.32f, 0.38f, 0.36f}, h);
  c.gradient(int(h), c.height(), {0.18f, 0.36f, 0.5f}, {0.08f, 0.18f, 0.28f});
  for (int i = 0; i < 14; ++i) {
    float x = rng.range(0, float(c.width())), y = rng.range(h + 4, float(c.height()));
    // Mostly see-through, so the water's gradient shows. y is rarely a whole number, and rect()
    // then spreads the one-row strip softly over two rows.
    c.rect(x, y, x + rng.range(6, 18), y + 1, kHaze, 0.35f);
  }
  // Painted after the glints, so it hides those that fall on it; the crane masts end on its top
  // edge at h + 18.
  c.rect(0, h + 18, float(c.width()) * 0.6f, h + 30, kConcrete);  // quay
  for (int i = 0; i < 2; ++i) {                                   // cranes
    float x = 30.f + float(i) * 70.f;
    c.rect(x, h - 40, x + 5, h + 18, kSilhouette);
    c.rect(x - 20, h - 44, x + 40, h - 39, kSilhouette);
    c.line(x + 2, h - 56, x + 38, h - 42, 1.5f, kSilhouette);
  }
  c.rect(150, h + 6, 230, h + 16, {0.45f, 0.16f, 0.12f});  // a ship
  c.rect(195, h - 4, 215, h + 6, kConcrete);
}

void rooftops(Canvas& c, std::uint64_t seed) {
  Rng rng(seed);
  c.gradient(0, c.height(), kDusk, kGlow);
  std::vector<float> far(size_t(c.width())), near(size_t(c.width()));
  // The far roofs lie between 25 and 55 percent of the height and the near ones between 45 and 75,
  // so the far line mostly shows above the near one.
  for (int pass = 0; pass < 2; ++pass) {
    std::vector<float>& line = pass ? near : far;
    for (int x = 0; x < c.width();) {
      int w = int(rng.range(12, 34));
      float top = pass ? rng.range(float(c.height()) * 0.45f, float(c.height()) * 0.75f)
                       : rng.range(float(c.height()) * 0.25f, float(c.height()) * 0.55f);
      // This loop is what moves x on. A building is at least 12 columns wide, so the outer loop
      // always advances, and the test on x cuts the last one off at the right edge.
      for (int i = 0; i < w && x < c.width(); ++i, ++x) line[size_t(x)] = top;
    }
  }
  c.skyline(far, mix(kSilhouette, kDusk, 0.5f));
  for (int i = 0; i < 60; ++i) {
    float x = rng.range(0, float(c.width())), y = rng.range(float(c.height()) * 0.35f, float(c.height()));
    // Only spots more than 3 rows below the far roofline get a window. x stays below the width
    // because next() stays below 1, so the index is in range.
    if (y > far[size_t(int(x))] + 3) c.rect(x, y, x + 2, y + 3, {1.f, 0.85f, 0.5f}, 0.8f);  // lit windows
  }
  // Comes after the windows so that nearer buildings hide the ones behind them.
  c.skyline(near, kSilhouette);
  // Reads column 120, so the canvas must be wider than 120 pixels.
  c.rect(120, near[120] - 18, 122, near[120], kSilhouette);  // an antenna
}

void quarry(Canvas& c, std::uint64_t seed) {
  Rng rng(seed);
  float h = float(c.height()) * 0.5f;
  backdrop(c, rng, {kDay, kHaze}, {0.5f, 0.46f, 0.4f}, h);
  for (int step = 0; step < 5; ++step) {  // terraced faces
    float y = h + float(step) * 14.f;
    // The faces darken downwards: step 0 has the light colour, step 2 the even mix and step 4 the
    // dark one.
    Colour rock = mix({0.72f, 0.66f, 0.56f}, {0.42f, 0.38f, 0.33f}, float(step) / 4.f);
    c.rect(0, y, float(c.width()), y + 14, rock);
    c.rect(0, y, float(c.width()), y + 2, {0.85f, 0.8f, 0.7f}, 0.6f);
  }
  for (int i = 0; i < 6; ++i) {
    float x = rng.range(0, float(c.width())), y = rng.range(h, float(c.height()));
    c.disc(x, y, rng.range(3, 7), {0.35f, 0.32f, 0.28f});
  }
  c.rect(170, h + 40, 210, h + 52, {0.85f, 0.66f, 0.12f});  // a digger
  c.line(205, h + 42, 228, h + 24, 3, {0.85f, 0.66f, 0.12f});
}

void borderPost(Canvas& c, std::uint64_t seed) {
  Rng rng(seed);
  float h = float(c.height()) * 0.55f;
  backdrop(c, rng, {kDay, kHaze}, kGreen, h);
  c.gradient(int(h), c.height(), kGreen, {0.2f, 0.28f, 0.14f});
  // Two triangles share the edge from 0.45 at the horizon to 0.8 at the bottom. Together they make
  // a road that widens from a tenth of the width to six tenths.
  c.triangle(float(c.width()) * 0.45f, h, float(c.width()) * 0.55f, h, float(c.width()) * 0.8f, float(c.height()),
             kDry);  // road
  c.triangle(float(c.width()) * 0.45f, h, float(c.width()) * 0.8f, float(c.height()), float(c.width()) * 0.2f,
             float(c.height()), kDry);
  for (int x = 0; x < c.width(); x += 12) c.rect(float(x), h + 6, float(x) + 2, h + 22, kSilhouette);  // fence
  // Both wires cross the posts, which run from h + 6 to h + 22.
  c.line(0, h + 9, float(c.width()), h + 9, 1, kSilhouette);
  c.line(0, h + 16, float(c.width()), h + 16, 1, kSilhouette);
  c.rect(40, h - 44, 44, h + 10, kSilhouette);  // watch tower
  c.rect(60, h - 44, 64, h + 10, kSilhouette);
  c.rect(34, h - 56, 70, h - 42, {0.36f, 0.3f, 0.22f});
  c.triangle(30, h - 56, 74, h - 56, 52, h - 68, kSilhouette);
  c.rect(135, h - 2, 150, h + 12, {0.8f, 0.1f, 0.1f});  // barrier
  c.rect(150, h + 2, 200, h + 5, {0.95f, 0.95f, 0.9f});
}

void oldMill(Canvas& c, std::uint64_t seed) {
  Rng rng(seed);
  float h = float(c.height()) * 0.6f;
  backdrop(c, rng, {{0.48f, 0.56f, 0.72f}, {0.95f, 0.82f, 0.6f}}, {0.36f, 0.44f, 0.24f}, h);
  c.gradient(int(h), c.height(), {0.52f, 0.5f, 0.24f}, {0.34f, 0.36f, 0.16f});
  float mx = float(c.width()) * 0.62f;
  c.triangle(mx - 16, h + 6, mx + 16, h + 6, mx, h - 46, {0.52f, 0.4f, 0.3f});
  c.rect(mx - 4, h - 8, mx + 4, h + 6, kSilhouette);
  for (int blade = 0; blade < 4; ++blade) {
    // Steps of a quarter turn make a cross, tilted by 0.5 radians. Its hub at h - 40 sits 6 rows
    // below the tip of the tower.
    float a = 0.5f + float(blade) * 1.5708f;
    c.line(mx, h - 40, mx + std::cos(a) * 34, h - 40 + std::sin(a) * 34, 3, {0.25f, 0.2f, 0.16f});
  }
  c.disc(mx, h - 40, 3, kSilhouette);
  for (int i = 0; i < 5; ++i)
    c.disc(rng.range(0, float(c.width()) * 0.4f), h + rng.range(0, 6), rng.range(6, 11), {0.2f, 0.3f, 0.14f});
}

void railyard(Canvas& c, std::uint64_t seed) {
  Rng rng(seed);
  float h = float(c.height()) * 0.5f;
  backdrop(c, rng, {{0.55f, 0.58f, 0.6f}, {0.8f, 0.78f, 0.74f}}, {0.4f, 0.4f, 0.38f}, h);
  c.gradient(int(h), c.height(), {0.42f, 0.38f, 0.34f}, {0.3f, 0.27f, 0.24f});
  for (int track = 0; track < 3; ++track) {
    float y = h + 18 + float(track) * 22.f;
    // Sleepers go down before the rails, which have to lie on top of them.
    for (int x = 0; x < c.width(); x += 7) c.rect(float(x), y - 1, float(x) + 3, y + 5, {0.3f, 0.22f, 0.16f});
    c.rect(0, y, float(c.width()), y + 1.2f, {0.7f, 0.7f, 0.72f});
    c.rect(0, y + 3, float(c.width()), y + 4.2f, {0.7f, 0.7f, 0.72f});
  }
  const Colour wagons[] = {{0.5f, 0.2f, 0.14f}, {0.22f, 0.3f, 0.4f}, {0.35f, 0.4f, 0.22f}};
  for (int i = 0; i < 4; ++i) {
    float x = 10 + float(i) * 60.f;
    // Wagons 54 wide at steps of 60 leave gaps of 6, and the fourth takes the first colour again.
    // Their wheels stand at h + 18, on the first track.
    c.rect(x, h + 2, x + 54, h + 17, wagons[i % 3]);
    c.disc(x + 10, h + 18, 3, kSilhouette);
    c.disc(x + 44, h + 18, 3, kSilhouette);
  }
}

void radioHill(Canvas& c, std::uint64_t seed) {
  Rng rng(seed);
  float h = float(c.height()) * 0.62f;
  c.gradient(0, int(h) + 2, {0.12f, 0.16f, 0.3f}, {0.5f, 0.42f, 0.52f});
  for (int i = 0; i < 30; ++i)
    c.disc(rng.range(0, float(c.width())), rng.range(0, h * 0.6f), 0.7f, {1, 1, 1}, rng.range(0.4f, 1.f));
  std::vector<float> hill(size_t(c.width()));
  for (int x = 0; x < c.width(); ++x) {
    // u is 0 at 55 percent of the width, where the bell curve peaks and the hill's top is h - 38 +
    // 6 = h - 32.
    float u = (float(x) / float(c.width()) - 0.55f) * 2.4f;
    hill[size_t(x)] = h - 38.f * std::exp(-u * u) + 6.f;
  }
  c.skyline(hill, {0.14f, 0.18f, 0.14f});
  // The same 55 percent puts the mast on the crest; its legs start at h - 30, 2 rows inside the
  // hill, so no gap shows.
  float mx = float(c.width()) * 0.55f, top = h - 100.f;
  c.line(mx - 10, h - 30, mx, top, 2, kSilhouette);
  c.line(mx + 10, h - 30, mx, top, 2, kSilhouette);
  // Each leg moves 10 pixels sideways over 70 rows, so the half width (y - top) / 7 ends every
  // rung on the legs.
  for (float y = top + 10; y < h - 32; y += 10) c.line(mx - (y - top) / 7, y, mx + (y - top) / 7, y, 1, kSilhouette);
  c.disc(mx, top, 2.5f, {1.f, 0.2f, 0.15f});
  c.disc(mx, top, 6, {1.f, 0.2f, 0.15f}, 0.25f);
}

void dam(Canvas& c, std::uint64_t seed) {
  Rng rng(seed);
  float h = float(c.height()) * 0.4f;
  backdrop(c, rng, {kDay, kHaze}, {0.3f, 0.38f, 0.3f}, h);
  c.rect(0, h, float(c.width()), h + 10, {0.2f, 0.4f, 0.5f});                                       // reservoir
  // This triangle and the next split the wall along the diagonal from top left to bottom right.
  c.triangle(0, h + 10, float(c.width()), h + 10, float(c.width()), float(c.height()), kConcrete);  // wall
  c.triangle(0, h + 10, float(c.width()), float(c.height()), 0, float(c.height()), kConcrete);
  for (int x = 16; x < c.width(); x += 32)
    c.rect(float(x), h + 10, float(x) + 4, float(c.height()), {0.45f, 0.45f, 0.43f});
  // Covers the seam at h + 10 between water and wall, so it has to follow both.
  c.rect(0, h + 6, float(c.width()), h + 11, {0.35f, 0.35f, 0.34f});         // the crossing
  c.rect(110, h + 40, 140, float(c.height()), {0.75f, 0.85f, 0.92f}, 0.8f);  // spillway
}

void airfield(Canvas& c, std::uint64_t seed) {
  Rng rng(seed);
  float h = float(c.height()) * 0.5f;
  backdrop(c, rng, {{0.42f, 0.6f, 0.85f}, {0.86f, 0.9f, 0.92f}}, {0.44f, 0.5f, 0.34f}, h);
  c.gradient(int(h), c.height(), {0.5f, 0.56f, 0.36f}, {0.34f, 0.42f, 0.22f});
  c.triangle(float(c.width()) * 0.4f, h, float(c.width()) * 0.6f, h, float(c.width()), float(c.height()),
             {0.3f, 0.3f, 0.32f});
  c.triangle(float(c.width()) * 0.4f, h, float(c.width()), float(c.height()), 0, float(c.height()),
             {0.3f, 0.3f, 0.32f});
  for (int i = 0; i < 5; ++i) {  // centre line, getting longer towards the viewer
    // The squared term spreads the dashes out: they start 6, 9.5, 20, 37.5 and 62 rows below the
    // horizon and are 2, 4, 6, 8 and 10 rows long.
    float y0 = h + 6 + float(i * i) * 3.5f, y1 = y0 + 2 + float(i) * 2.f, x = float(c.width()) * 0.5f;
    c.rect(x - 1 - float(i) * 0.6f, y0, x + 1 + float(i) * 0.6f, y1, {0.95f, 0.95f, 0.9f});
  }
  c.rect(12, h - 24, 80, h + 4, {0.48f, 0.5f, 0.46f});  // hangar
  // The first disc, centred on 46 with radius 34, spans 12 to 80 just like the wall and gives the
  // arched roof. The discs also reach down over the wall, so the door must come after them.
  for (int i = 0; i < 8; ++i) c.disc(46, h - 24 + float(i) * 0.5f, float(34 - i), {0.48f, 0.5f, 0.46f});
  c.rect(26, h - 12, 66, h + 4, kSilhouette);
  float px = 190, py = h - 34;  // a plane taking off
  c.line(px - 22, py + 6, px + 20, py - 4, 4, kSilhouette);
  c.triangle(px - 6, py + 2, px + 6, py - 1, px - 10, py + 14, kSilhouette);
  c.triangle(px - 20, py + 5, px - 14, py + 4, px - 24, py - 4, kSilhouette);
}

void citadel(Canvas& c, std::uint64_t seed) {
  Rng rng(seed);
  float h = float(c.height()) * 0.66f;
  c.gradient(0, int(h) + 2, {0.22f, 0.18f, 0.3f}, {0.9f, 0.5f, 0.3f});
  c.disc(float(c.width()) * 0.25f, h - 30, 14, {1.f, 0.8f, 0.5f});
  std::vector<float> hill(size_t(c.width()));
  for (int x = 0; x < c.width(); ++x) {
    float u = (float(x) / float(c.width()) - 0.6f) * 1.8f;
    // The small random part roughens the edge. It takes one draw per column, so the canvas width
    // also affects where the windows below end up.
    hill[size_t(x)] = h - 30.f * std::exp(-u * u) + 8.f + rng.range(0.f, 0.6f);
  }
  c.skyline(hill, {0.16f, 0.14f, 0.14f});
  float x0 = float(c.width()) * 0.42f, x1 = float(c.width()) * 0.8f, top = h - 46;
  // The foot at h - 14 lies below the hill's edge along the whole wall, so no sky shows under it.
  c.rect(x0, top, x1, h - 14, {0.2f, 0.17f, 0.17f});
  for (float x = x0; x < x1; x += 8) c.rect(x, top - 5, x + 4, top, {0.2f, 0.17f, 0.17f});  // battlements
  // Left, middle and right tower, each 16 wide; the outer two stick out 4 pixels past the wall's
  // ends.
  for (float tx : {x0 - 4, (x0 + x1) / 2 - 8, x1 - 12}) {
    c.rect(tx, top - 24, tx + 16, h - 14, {0.18f, 0.15f, 0.15f});
    for (float x = tx; x < tx + 16; x += 6) c.rect(x, top - 29, x + 3, top - 24, {0.18f, 0.15f, 0.15f});
  }
  for (int i = 0; i < 7; ++i) {  // lit windows
    // Painted after the towers, so a window may land on one. The lowest ends at h - 19, still
    // above the wall's foot.
    float x = rng.range(x0 + 4, x1 - 6), y = rng.range(top + 4, h - 22);
    c.rect(x, y, x + 2, y + 3, kGlow);
  }
  c.rect((x0 + x1) / 2 - 3, top - 40, (x0 + x1) / 2 - 2, top - 24, kSilhouette);  // flag pole
  c.rect((x0 + x1) / 2 - 2, top - 40, (x0 + x1) / 2 + 8, top - 34, {0.7f, 0.12f, 0.1f});
}

}  // namespace

const std::vector<LevelPicture>& levelPictures() {
  // Built on the first call and kept, so the returned reference stays valid for later use.
  static const std::vector<LevelPicture> pictures = {
      {"Level1", harbour},  {"Level2", rooftops},  {"Level3", quarry}, {"Level4", borderPost}, {"Level5", oldMill},
      {"Level6", railyard}, {"Level7", radioHill}, {"Level8", dam},    {"Level9", airfield},   {"Level10", citadel}};
  return pictures;
}

}  // namespace sl::levelart
