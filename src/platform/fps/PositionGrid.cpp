#include "platform/fps/PositionGrid.h"
#include "platform/math/Slot.h"

#include <algorithm>
#include <cassert>
#include <cmath>

#include <glm/common.hpp>

namespace sl {
namespace {

// Cells at most this many times the points (plus a few), so an empty expanse costs little.
constexpr double kCellsPerPoint = 4.0;
constexpr double kSpareCells = 64.0;

}  // namespace

void PositionGrid::build(const std::vector<Point>& points, float cellSize) {
  assert(cellSize > 0.f && "a grid needs cells of some size");
  ids_.clear();
  cellStart_.clear();
  columns_ = rows_ = 0;
  if (points.empty()) return;

  std::vector<Point> kept;
  kept.reserve(points.size());
  // A point off every finite place is near nothing.
  for (const Point& p : points)
    if (std::isfinite(p.at.x) && std::isfinite(p.at.y)) kept.push_back(p);
  if (kept.empty()) return;

  // Cell arithmetic in double: the extent of points near the float's limits stays finite.
  glm::dvec2 low = kept.front().at, high = low;
  for (const Point& p : kept) {
    low = glm::min(low, glm::dvec2(p.at));
    high = glm::max(high, glm::dvec2(p.at));
  }
  const glm::dvec2 extent = high - low;
  const double budget = kCellsPerPoint * static_cast<double>(kept.size()) + kSpareCells;
  double size = cellSize;
  const auto cellsAt = [&](double s) { return (std::floor(extent.x / s) + 1.0) * (std::floor(extent.y / s) + 1.0); };
  while (cellsAt(size) > budget) size *= 2.0;
  origin_ = low;
  cellSize_ = size;
  columns_ = static_cast<int>(extent.x / size) + 1;
  rows_ = static_cast<int>(extent.y / size) + 1;

  cellStart_.assign(static_cast<size_t>(columns_) * static_cast<size_t>(rows_) + 1, 0);
  std::vector<int> cellOfPoint(kept.size());
  for (size_t i = 0; i < kept.size(); ++i) {
    cellOfPoint[i] = cellOf(kept[i].at);
    ++cellStart_[slot(cellOfPoint[i] + 1)];
  }
  for (size_t c = 1; c < cellStart_.size(); ++c) cellStart_[c] += cellStart_[c - 1];
  ids_.resize(kept.size());
  std::vector<int> next(cellStart_.begin(), cellStart_.end() - 1);
  for (size_t i = 0; i < kept.size(); ++i) ids_[slot(next[slot(cellOfPoint[i])]++)] = kept[i].id;
}

int PositionGrid::cellOf(glm::vec2 at) const {
  const auto index = [&](double c, double o, int count) {
    return static_cast<int>(std::clamp(std::floor((c - o) / cellSize_), 0.0, static_cast<double>(count - 1)));
  };
  return index(at.y, origin_.y, rows_) * columns_ + index(at.x, origin_.x, columns_);
}

bool PositionGrid::cellRange(glm::vec2 centre, float radius, int& x0, int& x1, int& z0, int& z1) const {
  if (ids_.empty() || !(radius >= 0.f)) return false;
  // A little beyond the radius, so that rounding never drops a point right at its edge.
  const double reach = radius * 1.0001 + 1e-3;
  const auto span = [&](double c, double o, int count, int& first, int& last) {
    const double from = std::floor((c - reach - o) / cellSize_);
    const double to = std::floor((c + reach - o) / cellSize_);
    if (!(to >= 0.0) || !(from < static_cast<double>(count))) return false;
    first = from < 0.0 ? 0 : static_cast<int>(from);
    last = to >= static_cast<double>(count) ? count - 1 : static_cast<int>(to);
    return true;
  };
  return span(centre.x, origin_.x, columns_, x0, x1) && span(centre.y, origin_.y, rows_, z0, z1);
}

}  // namespace sl
