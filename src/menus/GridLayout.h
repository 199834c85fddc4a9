#pragma once
#include <glm/vec2.hpp>

#include "platform/engine/Component.h"
#include "platform/engine/Reflect.h"

namespace sl {

// Lays out the active children of its object in rows of `columns` cells from the top-left
// corner, each `cellSize` large with `spacing` between, centred as a block in the object's
// rectangle. Children made at run time (level and character buttons) join the grid at once.
class GridLayout : public Component {
public:
  static void reflect(Reflect<GridLayout>& r);

  glm::vec2 cellSize{160.f, 120.f};
  glm::vec2 spacing{16.f, 16.f};
  // Cells per row; at least 1.
  int columns = 5;

  void onLateUpdate() override;
  // Places the children now (also done every frame).
  void arrange();
};

}  // namespace sl
