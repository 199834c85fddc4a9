#include <string>

#include <gtest/gtest.h>

#include "platform/ui/ProceduralSprites.h"

namespace sl::testing {
namespace {

struct SpotCase {
  const char* name;
  const char* sprite;
  // A point as fractions of the picture from its top-left, and whether it is painted there.
  float x, y;
  bool painted;
};

class ProceduralSpriteTest : public ::testing::TestWithParam<SpotCase> {};

TEST_P(ProceduralSpriteTest, PaintsTheShapeAndLeavesTheRestClear) {
  const SpotCase& c = GetParam();
  const std::optional<Image> image = ProceduralSprites::make(c.sprite);
  ASSERT_TRUE(image);
  const glm::u8vec4 p = image->pixel(int(c.x * float(image->width() - 1)), int(c.y * float(image->height() - 1)));
  if (c.painted) EXPECT_EQ(p.a, 255);
  else EXPECT_EQ(p.a, 0);
}

INSTANTIATE_TEST_SUITE_P(
    Spots, ProceduralSpriteTest,
    ::testing::Values(SpotCase{"ScopeCornerIsMasked", "Scope", 0.02f, 0.02f, true},
                      SpotCase{"ScopeGlassIsClear", "Scope", 0.6f, 0.4f, false},
                      SpotCase{"ScopeCrosshairCrossesTheCentre", "Scope", 0.5f, 0.5f, true},
                      SpotCase{"ScopePostOnTheLeft", "Scope", 0.1f, 0.5f, true},
                      SpotCase{"ScopeRimInsideTheEdge", "Scope", 0.5f, 0.02f, true},
                      SpotCase{"CircleCentre", "Circle", 0.5f, 0.5f, true},
                      SpotCase{"CircleCorner", "Circle", 0.05f, 0.05f, false},
                      SpotCase{"RingEdge", "Ring", 0.5f, 0.03f, true},
                      SpotCase{"RingHole", "Ring", 0.5f, 0.5f, false},
                      SpotCase{"TickBottomPoint", "Tick", 0.42f, 0.76f, true},
                      SpotCase{"TickOpenCorner", "Tick", 0.2f, 0.2f, false}),
    [](const ::testing::TestParamInfo<SpotCase>& info) { return info.param.name; });

TEST(ProceduralSpritesTest, OtherNamesAreNotMadeInCode) {
  EXPECT_FALSE(ProceduralSprites::make("scope"));
  EXPECT_FALSE(ProceduralSprites::has("Crate"));
  EXPECT_TRUE(ProceduralSprites::has("Scope"));
}

}  // namespace
}  // namespace sl::testing
