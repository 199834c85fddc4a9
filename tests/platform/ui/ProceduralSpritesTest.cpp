/*
 * Makes sprites by name and samples single points of them, comparing the alpha with a range. One
 * table row is one point of one shape, and a separate test covers which names are made in code at
 * all.
 */
#include <string>

#include <gtest/gtest.h>

#include "platform/ui/ProceduralSprites.h"

namespace sl::testing {
namespace {

// One point to sample; `name` becomes the test's name, so it must be unique and made of letters,
// digits or underscores.
struct SpotCase {
  const char* name;
  const char* sprite;
  // A point as fractions of the picture from its top-left, and the alpha there.
  float x, y;
  // Both bounds are included: 255, 255 asks for solid, 0, 0 for fully clear, and a wider range
  // allows for shading.
  int lowAlpha, highAlpha;
};

class ProceduralSpriteTest : public ::testing::TestWithParam<SpotCase> {};

TEST_P(ProceduralSpriteTest, PaintsTheShapeAndLeavesTheRestClear) {
  const SpotCase& c = GetParam();
  const std::optional<Image> image = ProceduralSprites::make(c.sprite);
  // Stops the test here if no picture was made, as the next line reads through the optional.
  ASSERT_TRUE(image);
  // Scaling by size - 1 keeps a fraction of 1 on the last texel, and the cast rounds down: in a
  // picture 256 wide, 0.5 gives texel 127.
  const glm::u8vec4 p = image->pixel(int(c.x * float(image->width() - 1)), int(c.y * float(image->height() - 1)));
  EXPECT_GE(p.a, c.lowAlpha);
  EXPECT_LE(p.a, c.highAlpha);
}

// Most shapes have rows for both a painted and a clear point, so neither a blank picture nor a
// filled square would pass.
INSTANTIATE_TEST_SUITE_P(Spots, ProceduralSpriteTest,
                         ::testing::Values(SpotCase{"ScopeCornerIsMasked", "Scope", 0.02f, 0.02f, 255, 255},
                                           SpotCase{"ScopeGlassIsClear", "Scope", 0.6f, 0.4f, 0, 0},
                                           SpotCase{"ScopeCrosshairCrossesTheCentre", "Scope", 0.5f, 0.5f, 255, 255},
                                           SpotCase{"ScopePostOnTheLeft", "Scope", 0.1f, 0.5f, 255, 255},
                                           SpotCase{"ScopePostBelow", "Scope", 0.5f, 0.9f, 255, 255},
                                           // 0.97 of the window's radius along the diagonal: shaded, not masked.
                                           SpotCase{"ScopeGlassDarkensAtItsEdge", "Scope", 0.5f + 0.336f, 0.5f + 0.336f,
                                                    60, 200},
                                           SpotCase{"CircleCentre", "Circle", 0.5f, 0.5f, 255, 255},
                                           SpotCase{"CircleCorner", "Circle", 0.05f, 0.05f, 0, 0},
                                           SpotCase{"RingEdge", "Ring", 0.5f, 0.03f, 255, 255},
                                           SpotCase{"RingHole", "Ring", 0.5f, 0.5f, 0, 0},
                                           SpotCase{"StarCentre", "Star", 0.5f, 0.55f, 255, 255},
                                           SpotCase{"StarTopPoint", "Star", 0.5f, 0.1f, 255, 255},
                                           SpotCase{"StarBetweenItsTopPoints", "Star", 0.3f, 0.2f, 0, 0},
                                           SpotCase{"TickBottomPoint", "Tick", 0.42f, 0.76f, 255, 255},
                                           SpotCase{"TickOpenCorner", "Tick", 0.2f, 0.2f, 0, 0}),
                         [](const ::testing::TestParamInfo<SpotCase>& row) { return row.param.name; });

TEST(ProceduralSpritesTest, OtherNamesAreNotMadeInCode) {
  // Names are case-sensitive: "Scope" is known, "scope" is not.
  EXPECT_FALSE(ProceduralSprites::make("scope"));
  EXPECT_FALSE(ProceduralSprites::has("Crate"));
  EXPECT_TRUE(ProceduralSprites::has("Scope"));
}

}  // namespace
}  // namespace sl::testing
