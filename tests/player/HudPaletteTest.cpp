#include "player/HudPalette.h"

#include <cmath>
#include <string>

#include <gtest/gtest.h>
#include <glm/geometric.hpp>
#include <glm/mat3x3.hpp>

#include "core/GlobalValue.h"
#include "platform/fps/PlayHud.h"

namespace sl::testing {
namespace {

// How a colour looks with a full deficiency: Machado, Oliveira and Fernandes' (2009) matrices
// at severity 1, on linear RGB. glm is column-major, so each matrix is written by columns.
glm::vec3 linear(glm::vec3 srgb) {
  glm::vec3 out;
  for (int i = 0; i < 3; ++i)
    out[i] = srgb[i] <= 0.04045f ? srgb[i] / 12.92f : std::pow((srgb[i] + 0.055f) / 1.055f, 2.4f);
  return out;
}

glm::vec3 seenWith(const std::string& deficiency, glm::vec3 srgb) {
  glm::mat3 m(1.f);
  if (deficiency == "Deuteranopia")
    m = glm::mat3(0.367322f, 0.280085f, -0.011820f, 0.860646f, 0.672501f, 0.042940f, -0.227968f, 0.047413f, 0.968881f);
  else if (deficiency == "Protanopia")
    m = glm::mat3(0.152286f, 0.114503f, -0.003882f, 1.052583f, 0.786281f, -0.048116f, -0.204868f, 0.099216f, 1.051998f);
  else if (deficiency == "Tritanopia")
    m = glm::mat3(1.255528f, -0.078411f, 0.004733f, -0.076749f, 0.930809f, 0.691367f, -0.178779f, 0.147602f, 0.303900f);
  return glm::clamp(m * linear(srgb), 0.f, 1.f);
}

// CIELAB (D65) of a linear RGB colour.
glm::vec3 lab(glm::vec3 rgb) {
  const glm::mat3 toXyz(0.4124f, 0.2126f, 0.0193f, 0.3576f, 0.7152f, 0.1192f, 0.1805f, 0.0722f, 0.9505f);
  const glm::vec3 xyz = toXyz * rgb / glm::vec3(0.95047f, 1.f, 1.08883f);
  glm::vec3 f;
  for (int i = 0; i < 3; ++i) {
    constexpr float d = 6.f / 29.f;
    f[i] = xyz[i] > d * d * d ? std::cbrt(xyz[i]) : xyz[i] / (3.f * d * d) + 4.f / 29.f;
  }
  return {116.f * f.y - 16.f, 500.f * (f.x - f.y), 200.f * (f.y - f.z)};
}

// CIE76 colour difference as someone with that deficiency sees the two colours. About 2 is
// just noticeable; the HUD's pairs must stand far apart at a glance, over any scene.
float difference(const std::string& deficiency, glm::vec4 a, glm::vec4 b) {
  return glm::distance(lab(seenWith(deficiency, glm::vec3(a))), lab(seenWith(deficiency, glm::vec3(b))));
}
constexpr float kApartAtAGlance = 40.f;

struct Pair {
  const char* meaning;
  glm::vec4 a, b;
};

std::vector<Pair> pairsThatCarryMeaning(const HudPalette& p) {
  return {{"health and low health", p.health, p.lowHealth},
          {"a hit and a head shot", p.hit, p.headShot},
          {"a hit and a kill", p.hit, p.kill},
          {"a head shot and a kill", p.headShot, p.kill},
          {"a subtitle and a caption", p.subtitle, p.caption},
          {"a soldier's marker and the damage arrow", p.soldierMarker, p.damageArrow}};
}

TEST(HudPaletteTest, EveryPaletteKeepsItsMeaningfulPairsApartInItsOwnVision) {
  const GlobalValue::ChoiceSetting& setting = *GlobalValue::FindChoiceSetting(GlobalValue::ColorPaletteString);
  ASSERT_EQ(setting.names.size(), HudPalette::all().size() + 1) << "off, then one palette per choice";
  EXPECT_EQ(HudPalette::forChoice(0), nullptr);
  for (int choice = 1; choice < static_cast<int>(setting.names.size()); ++choice) {
    const HudPalette* palette = HudPalette::forChoice(choice);
    ASSERT_NE(palette, nullptr);
    EXPECT_EQ(palette->name, setting.names[static_cast<size_t>(choice)]) << "choice " << choice;
    for (const Pair& pair : pairsThatCarryMeaning(*palette))
      EXPECT_GT(difference(palette->name, pair.a, pair.b), kApartAtAGlance) << palette->name << ": " << pair.meaning;
  }
}

// The measure sees the fault the palettes mend: the designer's green and red health bar, and
// its yellow head shot against its red kill, run together for a deuteranope.
TEST(HudPaletteTest, TheDesignersRedAndGreenRunTogetherInDeuteranopia) {
  const PlayHud designed;
  EXPECT_GT(difference("None", designed.healthColor, designed.lowHealthColor), kApartAtAGlance);
  EXPECT_LT(difference("Deuteranopia", designed.healthColor, designed.lowHealthColor), kApartAtAGlance);
  EXPECT_LT(difference("Deuteranopia", designed.headShotColor, designed.killColor), kApartAtAGlance);
}

}  // namespace
}  // namespace sl::testing
