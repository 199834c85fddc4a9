#include "menus/GridLayout.h"

#include <algorithm>
#include <vector>

#include "platform/engine/GameObject.h"
#include "platform/ui/RectTransform.h"

namespace sl {

void GridLayout::reflect(Reflect<GridLayout>& r) {
  r.field("cellSize", &GridLayout::cellSize).field("spacing", &GridLayout::spacing).field("columns", &GridLayout::columns);
}

void GridLayout::onLateUpdate() { arrange(); }

void GridLayout::arrange() {
  std::vector<GameObject*> cells;
  for (Transform* child : transform().children())
    if (child->gameObject().activeSelf() && !child->gameObject().destroyPending()) cells.push_back(&child->gameObject());
  if (cells.empty()) return;
  int perRow = std::max(columns, 1);
  int used = std::min(perRow, static_cast<int>(cells.size()));
  int rows = (static_cast<int>(cells.size()) + perRow - 1) / perRow;
  glm::vec2 block{float(used) * cellSize.x + float(used - 1) * spacing.x, float(rows) * cellSize.y + float(rows - 1) * spacing.y};
  for (size_t i = 0; i < cells.size(); ++i) {
    auto* rect = cells[i]->getComponent<RectTransform>();
    if (!rect) rect = cells[i]->addComponent<RectTransform>();
    int column = static_cast<int>(i) % perRow;
    int row = static_cast<int>(i) / perRow;
    rect->anchorMin = rect->anchorMax = glm::vec2(0.5f);
    rect->pivot = glm::vec2(0.f, 1.f);
    rect->sizeDelta = cellSize;
    rect->anchoredPosition = {-block.x / 2 + float(column) * (cellSize.x + spacing.x),
                              block.y / 2 - float(row) * (cellSize.y + spacing.y)};
  }
}

}  // namespace sl
