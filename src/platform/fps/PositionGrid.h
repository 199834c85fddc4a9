#pragma once
#include <vector>
#include "platform/math/Slot.h"

#include <glm/ext/vector_double2.hpp>
#include <glm/vec2.hpp>

namespace sl {

// Points of the ground plane (x, z) bucketed in square cells, for finding every point near a
// place without walking them all. Built in one pass from a snapshot; a query visits at least
// every point of the snapshot whose distance to the centre is below the radius (and some a
// little farther), so the caller keeps its own exact test and its own order of preference.
class PositionGrid {
public:
  struct Point {
    int id;  // the caller's, handed back by queries
    glm::vec2 at;
  };

  // Replaces the grid's contents. `cellSize` (> 0) is a first choice: a spread-out set gets
  // larger cells, so that the cells never much outnumber the points.
  void build(const std::vector<Point>& points, float cellSize);

  // Calls visit(id) for every point in the cells that the square around `centre` touches.
  template <class Visit>
  void forEachNear(glm::vec2 centre, float radius, Visit&& visit) const {
    int x0, x1, z0, z1;
    if (!cellRange(centre, radius, x0, x1, z0, z1)) return;
    for (int z = z0; z <= z1; ++z) {
      const int row = z * columns_;
      for (int i = cellStart_[slot(row + x0)]; i < cellStart_[slot(row + x1 + 1)]; ++i) visit(ids_[slot(i)]);
    }
  }

  size_t size() const { return ids_.size(); }

private:
  // The cells the square touches, clipped to the grid; false when it misses the grid.
  bool cellRange(glm::vec2 centre, float radius, int& x0, int& x1, int& z0, int& z1) const;
  int cellOf(glm::vec2 at) const;

  glm::dvec2 origin_{0.0};
  double cellSize_ = 1.0;
  int columns_ = 0;
  int rows_ = 0;
  // Counting-sort layout: the ids of cell c are ids_[cellStart_[c]] .. ids_[cellStart_[c + 1] - 1],
  // cells row by row, so one row's run of cells is one run of ids.
  std::vector<int> cellStart_;
  std::vector<int> ids_;
};

}  // namespace sl
