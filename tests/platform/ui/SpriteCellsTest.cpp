#include <gtest/gtest.h>

#include "platform/render/Image.h"
#include "platform/ui/ProceduralSprites.h"
#include "platform/ui/SpriteCells.h"

namespace sl::testing {
namespace {

using Kind = SpriteCells::Kind;

// 256 x 256: cells of 16 texels, with a margin of 4 texels looked at around each. The top half
// is see-through, the bottom half flat red; one grey texel sits at (x, y).
Image halves(int x, int y) {
  Image image(256, 256, {0, 0, 0, 0});
  for (int row = 128; row < 256; ++row)
    for (int column = 0; column < 256; ++column) image.setPixel(column, row, {200, 0, 0, 255});
  image.setPixel(x, y, {90, 90, 90, 255});
  return image;
}

struct CellCase {
  const char* name;
  int greyX, greyY;
  int column, row;
  Kind kind;
};
void PrintTo(const CellCase& c, std::ostream* os) { *os << c.name; }

class SpriteCellsTest : public ::testing::TestWithParam<CellCase> {};

TEST_P(SpriteCellsTest, ACellIsSeeThroughOrFlatOnlyWithItsMarginAlike) {
  const CellCase& c = GetParam();
  const SpriteCells cells(halves(c.greyX, c.greyY));
  ASSERT_TRUE(cells.useful());
  EXPECT_EQ(cells.kind(c.column, c.row), c.kind);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, SpriteCellsTest,
    ::testing::Values(CellCase{"seeThroughFarFromTheEdge", 250, 250, 3, 3, Kind::SeeThrough},
                      CellCase{"flatFarFromTheEdge", 250, 10, 3, 12, Kind::Flat},
                      // Row 7's cells end at texel 127; the red starts 1 texel below, inside the margin.
                      CellCase{"seeThroughNextToTheRed", 250, 250, 3, 7, Kind::Mixed},
                      CellCase{"flatNextToTheClear", 250, 10, 3, 8, Kind::Mixed},
                      // The grey texel 4 texels right of cell 3's last column is in its margin; 5 is not.
                      CellCase{"greyAtTheMarginsEdge", 67, 40, 3, 2, Kind::Mixed},
                      CellCase{"greyJustPastTheMargin", 68, 40, 3, 2, Kind::SeeThrough},
                      CellCase{"greyInsideTheCell", 50, 40, 3, 2, Kind::Mixed}));

TEST(SpriteCells, SmallPicturesAndOnesWithNothingToSkipAreDrawnWhole) {
  EXPECT_FALSE(SpriteCells(Image(128, 128, {0, 0, 0, 0})).useful());
  Image noise(256, 256);
  for (int y = 0; y < 256; ++y)
    for (int x = 0; x < 256; ++x) noise.setPixel(x, y, {std::uint8_t(x), std::uint8_t(y), 0, 128});
  EXPECT_FALSE(SpriteCells(noise).useful());
}

// The scope: its glass is see-through around the crosshair, its corners flat black.
TEST(SpriteCells, TheScopesGlassIsSkippedAndItsCornersAreFlat) {
  const SpriteCells cells(*ProceduralSprites::make("Scope"));
  ASSERT_TRUE(cells.useful());
  EXPECT_EQ(cells.kind(0, 0), Kind::Flat);
  EXPECT_EQ(cells.colour(0, 0), glm::u8vec4(0, 0, 0, 255));
  EXPECT_EQ(cells.kind(5, 5), Kind::SeeThrough);
  EXPECT_EQ(cells.kind(7, 5), Kind::Mixed);  // the fine vertical line runs down the middle
}

}  // namespace
}  // namespace sl::testing
