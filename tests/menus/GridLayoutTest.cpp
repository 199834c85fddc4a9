/*
 * Checks where a grid layout places its children by loading one grid on a canvas and comparing
 * screen rectangles. In these rectangles y grows upwards, so a lower row has smaller values.
 * loadGrid plays the frame that lays the children out, and later changes need a further frame
 * before rect shows them.
 */
#include "menus/GridLayout.h"

#include "MenuFixture.h"
#include "platform/engine/Console.h"
#include "platform/ui/RectTransform.h"

namespace sl {
namespace {

// A grid of two columns of 100 x 50 cells, 10 apart, in the middle of a 1280 x 720 canvas.
class GridLayoutTest : public testing::MenuTest {
protected:
  // cells is the inside of a JSON array: child objects separated by commas.
  void loadGrid(const std::string& cells) {
    loadScene(R"({"objects": [{"name": "Canvas", "components": [{"type": "Canvas", "referenceResolution": [1280, 720]}],
      "children": [{"name": "grid", "components": [{"type": "RectTransform", "sizeDelta": [400, 300]},
        {"type": "GridLayout", "cellSize": [100, 50], "spacing": [10, 10], "columns": 2}],
        "children": [)" + cells + "]}]}]}");
    frames(1);
  }
  ScreenRect rect(const std::string& path) {
    // The screen is as large as the canvas's reference resolution, so a cell stays 100 x 50
    // without scaling.
    return RectTransform::screenRect(Console::resolve(engine(), path), {1280.f, 720.f});
  }
};

TEST_F(GridLayoutTest, FillsRowsLeftToRightAsOneCentredBlock) {
  loadGrid(R"({"name": "a"}, {"name": "b"}, {"name": "c"})");
  ScreenRect a = rect("Canvas/grid/a"), b = rect("Canvas/grid/b"), c = rect("Canvas/grid/c");
  EXPECT_EQ(a.size(), glm::vec2(100.f, 50.f));
  EXPECT_EQ(b.min, glm::vec2(a.max.x + 10.f, a.min.y)) << "b is right of a on the same row";
  EXPECT_EQ(c.max, glm::vec2(a.max.x, a.min.y - 10.f)) << "c starts the next row, under a";
  // The block of two columns and two rows is centred on the grid.
  EXPECT_EQ((a.min.x + b.max.x) / 2.f, 640.f);
  // Two rows are 2 × 50 + 10 = 110 high, so they reach from 305 to 415 around 360.
  EXPECT_EQ((a.max.y + c.min.y) / 2.f, 360.f);
}

TEST_F(GridLayoutTest, InactiveChildrenTakeNoCellAndNewOnesJoin) {
  loadGrid(R"({"name": "a", "active": false}, {"name": "b"})");
  ScreenRect alone = rect("Canvas/grid/b");
  // A single cell is centred by itself; the unused second column takes no room.
  EXPECT_EQ(alone.centre(), glm::vec2(640.f, 360.f));
  Console::resolve(engine(), "Canvas/grid/a").setActive(true);
  frames(1);
  EXPECT_EQ(rect("Canvas/grid/b").min.x, rect("Canvas/grid/a").max.x + 10.f);
}

}  // namespace
}  // namespace sl
