#include "menus/GridLayout.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/input/InputService.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiService.h"

namespace sl {
namespace {

// Along one axis: how many cells of `size` fit in `room` with `gap` between them.
int fitting(float room, float size, float gap) {
  if (size <= 0.f) return 1;
  return std::max(0, static_cast<int>(std::floor((room + gap) / (size + gap) + 1e-4f)));
}

// A widget's rectangle in UI units on that screen (no canvas: in pixels).
glm::vec2 sizeInUnits(const GameObject& object, glm::vec2 screen) {
  const Canvas* canvas = object.getComponentInParent<Canvas>();
  const float scale = canvas ? canvas->scaleFactor(screen) : 1.f;
  return RectTransform::screenRect(object, screen).size() / scale;
}

// How the cells fill the room: columns, their width and gaps, the gap between rows, and how many
// rows there are and how many of them are in sight at once.
struct Shape {
  int columns = 1;
  float width = 0.f;
  float gap = 0.f;
  float rowGap = 0.f;
  int rows = 1;
  int inSight = 1;
};

struct Cells {
  int count;
  glm::vec2 size;
  glm::vec2 gap;
  glm::vec2 leastGap;
  float leastWidth;
  int mostColumns;
  bool fewestColumns;
};

int rowsOf(int cellCount, int columnCount) { return (cellCount + columnCount - 1) / columnCount; }

Shape shapeFor(const Cells& cells, glm::vec2 room) {
  Shape s;
  // The most columns that fit at the smallest gaps and cells, up to the cells there are.
  s.columns = std::clamp(fitting(room.x, cells.leastWidth, cells.leastGap.x), 1,
                         std::max(1, std::min(cells.mostColumns, cells.count)));
  // A menu stays one column while its rows fit the height, and wraps into more only when not.
  if (cells.fewestColumns)
    for (int fewer = 1; fewer < s.columns; ++fewer)
      if (fitting(room.y, cells.size.y, cells.leastGap.y) >= rowsOf(cells.count, fewer)) {
        s.columns = fewer;
        break;
      }
  // Then the widest gaps and cells those columns leave room for.
  const float between = static_cast<float>(s.columns - 1);
  s.gap = s.columns > 1 ? std::clamp((room.x - static_cast<float>(s.columns) * cells.size.x) / between,
                                     cells.leastGap.x, cells.gap.x)
                        : 0.f;
  s.width = std::min(cells.size.x, std::max((room.x - between * s.gap) / static_cast<float>(s.columns), 0.f));
  // Every row at the widest gap that lets them all in; else the smallest gap and a scroll.
  s.rows = rowsOf(cells.count, s.columns);
  const float rowsBetween = static_cast<float>(s.rows - 1);
  s.rowGap = s.rows > 1 ? std::clamp((room.y - static_cast<float>(s.rows) * cells.size.y) / rowsBetween,
                                     cells.leastGap.y, cells.gap.y)
                        : 0.f;
  s.inSight = std::clamp(fitting(room.y, cells.size.y, s.rowGap), 1, s.rows);
  return s;
}

}  // namespace

void GridLayout::reflect(Reflect<GridLayout>& r) {
  r.field("cellSize", &GridLayout::cellSize)
      .field("spacing", &GridLayout::spacing)
      .field("minSpacing", &GridLayout::minSpacing)
      .field("minCellWidth", &GridLayout::minCellWidth)
      .field("columns", &GridLayout::columns)
      .field("fewestColumns", &GridLayout::fewestColumns)
      .field("padding", &GridLayout::padding)
      .field("alignment", &GridLayout::alignment)
      .field("cells", &GridLayout::cells)
      .field("txtScrollHint", &GridLayout::txtScrollHint);
}

void GridLayout::onLateUpdate() { arrange(); }

std::vector<GameObject*> GridLayout::currentCells() const {
  auto ours = [&](const GameObject* object) {
    if (!object || object->destroyPending()) return false;
    if (object->activeSelf()) return true;
    return std::any_of(scrolledOut_.begin(), scrolledOut_.end(),
                       [&](const Ref<GameObject>& r) { return r.get() == object; });
  };
  std::vector<GameObject*> found;
  if (!cells.empty()) {
    for (const Ref<GameObject>& cell : cells)
      if (ours(cell.get())) found.push_back(cell.get());
    return found;
  }
  for (Transform* child : transform().children())
    if (ours(&child->gameObject())) found.push_back(&child->gameObject());
  return found;
}

int GridLayout::scrolledRows(const ScreenRect& shown, float rowPixels) {
  Engine& engine = *gameObject().engine();
  InputService& input = engine.service<InputService>();
  int rows = 0;
  const float notches = input.axisRaw("Mouse Scroll Wheel") / InputService::kWheelPerNotch;
  if (notches != 0.f && shown.contains(input.pointer())) rows -= static_cast<int>(std::lround(notches));
  for (const Touch& touch : input.touches()) {
    if (touch.began && !dragFinger_ && shown.contains(touch.position)) {
      dragFinger_ = touch.id;
      dragPixels_ = 0.f;
    }
    if (dragFinger_ != touch.id) continue;
    // The rows follow the finger: dragged up, the lower rows come into sight.
    dragPixels_ += touch.delta.y;
    const int dragged = rowPixels > 0.f ? static_cast<int>(dragPixels_ / rowPixels) : 0;
    if (dragged != 0) {
      rows += dragged;
      dragPixels_ -= static_cast<float>(dragged) * rowPixels;
      // A drag that scrolled is no tap on the control it began on.
      engine.service<UiService>().cancelPresses();
    }
    if (touch.ended) dragFinger_.reset();
  }
  if (dragFinger_ && std::none_of(input.touches().begin(), input.touches().end(),
                                  [&](const Touch& t) { return t.id == *dragFinger_; }))
    dragFinger_.reset();
  return rows;
}

void GridLayout::arrange() {
  const std::vector<GameObject*> laid = currentCells();
  std::erase_if(scrolledOut_, [](const Ref<GameObject>& r) { return !r; });
  if (laid.empty()) {
    if (txtScrollHint) txtScrollHint->gameObject().setActive(false);
    return;
  }
  Engine* engine = gameObject().engine();
  const glm::vec2 screen = engine ? glm::vec2(engine->service<InputService>().screenSize()) : glm::vec2(1280.f, 720.f);
  const glm::vec2 room = glm::max(
      sizeInUnits(gameObject(), screen) - glm::vec2(padding.x + padding.y, padding.z + padding.w), glm::vec2(0.f));
  const Cells wanted{static_cast<int>(laid.size()),
                     cellSize,
                     spacing,
                     {minSpacing.x < 0.f ? spacing.x : minSpacing.x, minSpacing.y < 0.f ? spacing.y : minSpacing.y},
                     minCellWidth < 0.f ? cellSize.x : std::min(minCellWidth, cellSize.x),
                     std::max(columns, 1),
                     fewestColumns};
  const Shape shape = shapeFor(wanted, room);
  const int count = wanted.count, rows = shape.rows, inSight = shape.inSight;
  const float rowGap = shape.rowGap;
  firstRow_ = std::clamp(firstRow_, 0, rows - inSight);
  if (inSight < rows && engine) {
    const Canvas* canvas = gameObject().getComponentInParent<Canvas>();
    const float pixelsPerUnit = canvas ? canvas->scaleFactor(screen) : 1.f;
    const int moved =
        scrolledRows(RectTransform::screenRect(gameObject(), screen), (cellSize.y + rowGap) * pixelsPerUnit);
    firstRow_ = std::clamp(firstRow_ + moved, 0, rows - inSight);
  } else {
    dragFinger_.reset();
  }
  if (txtScrollHint) txtScrollHint->gameObject().setActive(inSight < rows);

  const int used = std::min(shape.columns, count);
  const glm::vec2 block{static_cast<float>(used) * shape.width + static_cast<float>(used - 1) * shape.gap,
                        static_cast<float>(inSight) * cellSize.y + static_cast<float>(inSight - 1) * rowGap};
  // The block's top-left corner from the centre of the object's rectangle, y up.
  const glm::vec2 fraction = textAnchorFraction(alignment);
  const glm::vec2 roomTopLeft =
      glm::vec2(-room.x, room.y) * 0.5f + glm::vec2(padding.x - padding.y, padding.w - padding.z) * 0.5f;
  const glm::vec2 corner = roomTopLeft + glm::vec2((room.x - block.x) * fraction.x, -(room.y - block.y) * fraction.y);

  for (int i = 0; i < count; ++i) {
    GameObject& cell = *laid[static_cast<std::size_t>(i)];
    const int row = i / shape.columns - firstRow_;
    const bool seen = row >= 0 && row < inSight;
    if (!seen) {
      if (cell.activeSelf()) {
        cell.setActive(false);
        scrolledOut_.emplace_back(&cell);
      }
      continue;
    }
    if (!cell.activeSelf()) {
      cell.setActive(true);
      std::erase_if(scrolledOut_, [&](const Ref<GameObject>& r) { return r.get() == &cell; });
    }
    auto* rect = cell.getComponent<RectTransform>();
    if (!rect) rect = cell.addComponent<RectTransform>();
    const int column = i % shape.columns;
    rect->anchorMin = rect->anchorMax = glm::vec2(0.5f);
    rect->pivot = glm::vec2(0.f, 1.f);
    rect->sizeDelta = {shape.width, cellSize.y};
    rect->anchoredPosition = corner + glm::vec2(static_cast<float>(column) * (shape.width + shape.gap),
                                                -static_cast<float>(row) * (cellSize.y + rowGap));
  }
}

}  // namespace sl
