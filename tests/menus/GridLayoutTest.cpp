#include "menus/GridLayout.h"

#include <string>
#include <vector>

#include "MenuFixture.h"
#include "platform/engine/Console.h"
#include "platform/input/InputService.h"
#include "platform/input/Touch.h"
#include "platform/ui/Button.h"
#include "platform/ui/RectTransform.h"

namespace sl {
namespace {

// A grid in the middle of a 1280 x 720 canvas: by default two columns of 100 x 50 cells, 10 apart,
// in a 400 x 300 rectangle.
class GridLayoutTest : public testing::MenuTest {
protected:
  void loadGrid(const std::string& cells,
                const std::string& grid = R"("cellSize": [100, 50], "spacing": [10, 10], "columns": 2)") {
    loadScene(R"({"objects": [{"name": "Canvas", "components": [{"type": "Canvas", "referenceResolution": [1280, 720]}],
      "children": [{"name": "hint", "id": "hint", "components": [{"type": "RectTransform"}, {"type": "Text", "text": "more"}]},
        {"name": "grid", "components": [{"type": "RectTransform", "sizeDelta": [400, 300]},
        {"type": "GridLayout", )" +
              grid + R"(, "txtScrollHint": "hint"}],
        "children": [)" +
              cells + "]}]}]}");
    frames(1);
  }
  ScreenRect rect(const std::string& path) {
    return RectTransform::screenRect(Console::resolve(engine(), path), {1280.f, 720.f});
  }
  bool shown(const std::string& path) { return Console::resolve(engine(), path).activeSelf(); }
  static std::string cells(int count) {
    std::string list;
    for (int i = 0; i < count; ++i)
      list += (i ? ", " : "") + std::string(R"({"name": "c)") + std::to_string(i) + R"("})";
    return list;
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
  EXPECT_EQ((a.max.y + c.min.y) / 2.f, 360.f);
  EXPECT_FALSE(shown("Canvas/hint")) << "every row is in sight";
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

// Four cells of three columns at most in the 400-wide grid: the gaps close first, then the cells
// narrow, and only then a column goes.
struct Reflow {
  const char* name;
  const char* grid;
  int columns;
  float cellWidth;
  float gap;
};

class GridReflowTest : public GridLayoutTest, public ::testing::WithParamInterface<Reflow> {};

TEST_P(GridReflowTest, UsesTheRoomItHas) {
  const Reflow& c = GetParam();
  loadGrid(cells(4), c.grid);
  const ScreenRect first = rect("Canvas/grid/c0"), second = rect("Canvas/grid/c1");
  EXPECT_NEAR(first.size().x, c.cellWidth, 1e-3);
  EXPECT_NEAR(second.min.x - first.max.x, c.gap, 1e-3);
  const ScreenRect lastInRow = rect("Canvas/grid/c" + std::to_string(c.columns - 1));
  const ScreenRect nextRow = rect("Canvas/grid/c" + std::to_string(c.columns));
  EXPECT_EQ(lastInRow.min.y, first.min.y) << "the first row holds " << c.columns;
  EXPECT_LT(nextRow.max.y, first.min.y) << "the next cell starts a row";
  EXPECT_LE(lastInRow.max.x - first.min.x, 400.f + 1e-3f) << "the row fits the grid";
}

INSTANTIATE_TEST_SUITE_P(
    Cases, GridReflowTest,
    ::testing::Values(
        Reflow{"RoomToSpare", R"("cellSize": [100, 50], "spacing": [20, 10], "columns": 3)", 3, 100.f, 20.f},
        Reflow{"GapsClose", R"("cellSize": [120, 50], "spacing": [40, 10], "minSpacing": [10, 10], "columns": 3)", 3,
               120.f, 20.f},
        Reflow{
            "CellsNarrow",
            R"("cellSize": [140, 50], "spacing": [40, 10], "minSpacing": [10, 10], "minCellWidth": 120, "columns": 3)",
            3, 380.f / 3.f, 10.f},
        // Three of the narrowest cells and the smallest gaps fill the width exactly, and still fit.
        Reflow{
            "CellsNarrowToTheirLeast",
            R"("cellSize": [140, 50], "spacing": [40, 10], "minSpacing": [20, 10], "minCellWidth": 120, "columns": 3)",
            3, 120.f, 20.f},
        Reflow{
            "AColumnGoes",
            R"("cellSize": [140, 50], "spacing": [40, 10], "minSpacing": [10, 10], "minCellWidth": 135, "columns": 3)",
            2, 140.f, 40.f}),
    [](const ::testing::TestParamInfo<Reflow>& row) { return std::string(row.param.name); });

// Twelve cells in two columns need six rows of 50 and 10 between: 350 in a 300-high grid.
TEST_F(GridLayoutTest, RowsPastItsHeightScrollWithTheWheelOverIt) {
  loadGrid(cells(12));
  EXPECT_TRUE(shown("Canvas/grid/c9"));
  EXPECT_FALSE(shown("Canvas/grid/c10")) << "the sixth row is out of sight";
  EXPECT_TRUE(shown("Canvas/hint"));
  const float top = rect("Canvas/grid/c0").max.y;
  EXPECT_LE(rect("Canvas/grid/c8").min.y, 360.f + 150.f) << "five rows fit";
  EXPECT_GE(rect("Canvas/grid/c8").min.y, 360.f - 150.f - 1e-3f);

  InputService& input = engine().service<InputService>();
  input.setPointer({100.f, 100.f});
  input.scroll(-1.f);
  frames(1);
  EXPECT_TRUE(shown("Canvas/grid/c0")) << "the wheel away from the grid scrolls nothing";

  input.setPointer({640.f, 360.f});
  for (int notch = 0; notch < 3; ++notch) {
    input.scroll(-1.f);
    frames(1);
  }
  EXPECT_FALSE(shown("Canvas/grid/c1")) << "the first row went up";
  EXPECT_TRUE(shown("Canvas/grid/c11"));
  EXPECT_EQ(rect("Canvas/grid/c2").max.y, top) << "the second row now stands at the top, and no further";
  input.scroll(1.f);
  frames(1);
  EXPECT_TRUE(shown("Canvas/grid/c0"));
  EXPECT_FALSE(shown("Canvas/grid/c10"));
}

// On a touch screen a finger dragged over the list scrolls it a row for each row's height, and
// the control it began on takes no click from it; a tap still clicks.
TEST_F(GridLayoutTest, AFingerDraggedOverTheRowsScrollsThemAndClicksNothing) {
  std::string buttons;
  for (int i = 0; i < 12; ++i)
    buttons += (i ? ", " : "") + std::string(R"({"name": "c)") + std::to_string(i) +
               R"(", "components": [{"type": "RectTransform"}, {"type": "Button"}]})";
  loadGrid(buttons);
  std::vector<std::string> clicked;
  for (int i = 0; i < 12; ++i) {
    const std::string name = "c" + std::to_string(i);
    Console::resolve(engine(), "Canvas/grid/" + name).getComponent<Button>()->onClick.addListener([&clicked, name] {
      clicked.push_back(name);
    });
  }
  InputService& input = engine().service<InputService>();
  // Begun on the third row, the finger ends over the same control as it rides up with the rows.
  const glm::vec2 onFifth = rect("Canvas/grid/c4").centre();
  input.touch(1, onFifth, TouchChange::Down);
  frames(1);
  input.touch(1, onFifth + glm::vec2(0.f, 40.f), TouchChange::Move);
  frames(1);
  EXPECT_TRUE(shown("Canvas/grid/c0")) << "less than a row's height (60) dragged";
  input.touch(1, onFifth + glm::vec2(0.f, 65.f), TouchChange::Move);
  frames(1);
  EXPECT_FALSE(shown("Canvas/grid/c0"));
  EXPECT_TRUE(shown("Canvas/grid/c10"));
  EXPECT_TRUE(rect("Canvas/grid/c4").contains(onFifth + glm::vec2(0.f, 65.f)));
  input.touch(1, onFifth + glm::vec2(0.f, 65.f), TouchChange::Up);
  frames(2);
  EXPECT_TRUE(clicked.empty()) << clicked.front();

  const glm::vec2 onThird = rect("Canvas/grid/c2").centre();
  input.touch(2, onThird, TouchChange::Down);
  frames(1);
  input.touch(2, onThird, TouchChange::Up);
  frames(2);
  EXPECT_EQ(clicked, std::vector<std::string>{"c2"});
}

}  // namespace
}  // namespace sl
