#pragma once
#include <cstdint>
#include <optional>
#include <vector>

#include <glm/vec2.hpp>
#include <glm/vec4.hpp>

#include "platform/engine/Component.h"
#include "platform/engine/Reflect.h"
#include "platform/ui/ScreenRect.h"
#include "platform/ui/Text.h"
#include "platform/ui/TextAnchor.h"

namespace sl {

// Lays out children of its object in rows of cells from the top-left corner, as one block placed
// by `alignment` in the object's rectangle less `padding`. Children made at run time (level and
// character buttons, binding rows) join the grid at once.
//
// The grid reflows into whatever room its screen leaves (a larger text size, a narrow window):
// first the gaps shrink from `spacing` to `minSpacing`, then the cells narrow from `cellSize` to
// `minCellWidth`, and only then a column goes, down to one. Rows that still do not fit scroll:
// the grid shows as many whole rows as fit and deactivates the others, the mouse wheel or a
// finger dragged over it moves through them, and `txtScrollHint` shows while some are out of
// sight.
class GridLayout : public Component {
public:
  static void reflect(Reflect<GridLayout>& r);

  glm::vec2 cellSize{160.f, 120.f};
  glm::vec2 spacing{16.f, 16.f};
  // The smallest gaps the grid closes to before it narrows the cells. Negative reads as `spacing`.
  glm::vec2 minSpacing{-1.f};
  // The narrowest a cell may get before a column goes. Negative reads as the cell's own width.
  float minCellWidth = -1.f;
  // Cells per row at most; at least 1.
  int columns = 5;
  // Off, the grid uses as many columns as fit its width. On, it uses the fewest that let every
  // row in (a menu's single column), and more only when the height runs out.
  bool fewestColumns = false;
  // Room kept free inside the object's rectangle: left, right, top, bottom, in UI units.
  glm::vec4 padding{0.f};
  TextAnchor alignment = TextAnchor::MiddleCenter;
  // The children laid out, in this order; when empty, every active child in the order of the
  // object's children. Others are left where they are.
  std::vector<Ref<GameObject>> cells;
  // Shown while rows lie out of sight; optional.
  Ref<Text> txtScrollHint;

  void onLateUpdate() override;
  // Places the cells for the screen as it is now (also done every frame).
  void arrange();
  // The first row in sight, 0 at the top.
  int firstRow() const { return firstRow_; }

private:
  std::vector<GameObject*> currentCells() const;
  // Rows the wheel and a dragging finger moved this frame; a row for every `rowPixels` dragged.
  int scrolledRows(const ScreenRect& shown, float rowPixels);

  int firstRow_ = 0;
  // Cells this grid deactivated to scroll them out of sight; they stay cells of the grid.
  std::vector<Ref<GameObject>> scrolledOut_;
  // The finger that went down on the grid, and how far it has dragged since the last row moved.
  std::optional<std::int64_t> dragFinger_;
  float dragPixels_ = 0.f;
};

}  // namespace sl
