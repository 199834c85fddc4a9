#include "platform/fps/PositionGrid.h"

#include <algorithm>
#include <cmath>

#include <glm/common.hpp>

namespace sl {
namespace {

// Cells at most this many times the points (plus a few), so an empty expanse costs little.
constexpr float kCellsPerPoint = 4.f;
constexpr float kSpareCells = 64.f;

}  // namespace

void PositionGrid::build(const std::vector<Point>& points, float cellSize) {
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

  glm::vec2 low = kept.front().at, high = low;
  for (const Point& p : kept) {
    low = glm::min(low, p.at);
    high = glm::max(high, p.at);
  }
  const glm::vec2 extent = high - low;
  const float budget = kCellsPerPoint * static_cast<float>(kept.size()) + kSpareCells;
  const auto cellsAt = [&](float size) { return (std::floor(extent.x / size) + 1.f) * (std::floor(extent.y / size) + 1.f); };
  while (cellsAt(cellSize) > budget) cellSize *= 2.f;
  origin_ = low;
  cellSize_ = cellSize;
  columns_ = static_cast<int>(extent.x / cellSize) + 1;
  rows_ = static_cast<int>(extent.y / cellSize) + 1;

  cellStart_.assign(static_cast<size_t>(columns_) * rows_ + 1, 0);
  std::vector<int> cellOfPoint(kept.size());
  for (size_t i = 0; i < kept.size(); ++i) {
    cellOfPoint[i] = cellOf(kept[i].at);
    ++cellStart_[cellOfPoint[i] + 1];
  }
  for (size_t c = 1; c < cellStart_.size(); ++c) cellStart_[c] += cellStart_[c - 1];
  ids_.resize(kept.size());
  std::vector<int> next(cellStart_.begin(), cellStart_.end() - 1);
  for (size_t i = 0; i < kept.size(); ++i) ids_[next[cellOfPoint[i]]++] = kept[i].id;
}

int PositionGrid::cellOf(glm::vec2 at) const {
  const int x = std::clamp(static_cast<int>((at.x - origin_.x) / cellSize_), 0, columns_ - 1);
  const int z = std::clamp(static_cast<int>((at.y - origin_.y) / cellSize_), 0, rows_ - 1);
  return z * columns_ + x;
}

bool PositionGrid::cellRange(glm::vec2 centre, float radius, int& x0, int& x1, int& z0, int& z1) const {
  if (ids_.empty() || !(radius >= 0.f)) return false;
  // A little beyond the radius, so that rounding never drops a point right at its edge.
  const float reach = radius * 1.0001f + 1e-3f;
  const auto span = [&](float c, float o, int count, int& first, int& last) {
    const float from = std::floor((c - reach - o) / cellSize_);
    const float to = std::floor((c + reach - o) / cellSize_);
    if (!(to >= 0.f) || !(from < static_cast<float>(count))) return false;
    first = from < 0.f ? 0 : static_cast<int>(from);
    last = to >= static_cast<float>(count) ? count - 1 : static_cast<int>(to);
    return true;
  };
  return span(centre.x, origin_.x, columns_, x0, x1) && span(centre.y, origin_.y, rows_, z0, z1);
}

}  // namespace sl
