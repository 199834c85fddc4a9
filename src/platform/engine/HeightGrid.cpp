/*
 * Checks a height grid, turns it into points and triangles, and loads one by asset name. The
 * codec's read runs problem() before it hands a grid over; point and appendTriangles index the
 * heights without checks of their own, so they need a grid that has passed.
 */
#include "platform/engine/HeightGrid.h"

#include <cmath>

namespace sl {

std::string HeightGrid::problem() const {
  if (columns < 2 || rows < 2)
    return "expected at least 2 columns and 2 rows, got " + std::to_string(columns) + " x " + std::to_string(rows);
  if (!(cellSize > 0.f) || !std::isfinite(cellSize)) return "expected a positive cellSize";
  // Widened before multiplying, so large counts do not overflow int.
  const size_t points = size_t(columns) * size_t(rows);
  if (heights.size() != points)
    return "expected " + std::to_string(points) + " heights (columns x rows), got " + std::to_string(heights.size());
  if (double(columns) * cellSize > kMaxWorldCoordinate || double(rows) * cellSize > kMaxWorldCoordinate)
    return "expected a grid spanning at most 1e6 units, got " + std::to_string(columns) + " x " + std::to_string(rows) +
           " cells of " + number::shortReal(cellSize);
  // The negated comparison makes NaN fail too, since comparing with NaN is false.
  for (size_t i = 0; i < heights.size(); ++i)
    if (!(std::abs(heights[i]) <= kMaxWorldCoordinate))
      return "height " + std::to_string(i) + " is not a finite number from -1e6 to 1e6";
  return {};
}

glm::vec3 HeightGrid::point(int column, int row) const {
  // Centres the grid on the origin: 5 columns with cellSize 2 run from x = -4 to x = 4.
  const float x = (float(column) - 0.5f * float(columns - 1)) * cellSize;
  const float z = (float(row) - 0.5f * float(rows - 1)) * cellSize;
  return {x, heights[size_t(row) * size_t(columns) + size_t(column)], z};
}

void HeightGrid::appendTriangles(std::vector<glm::vec3>& vertices, std::vector<int>& indices) const {
  // Indices start after the vertices already present, so several meshes can share the two vectors.
  const int base = int(vertices.size());
  for (int row = 0; row < rows; ++row)
    for (int column = 0; column < columns; ++column) vertices.push_back(point(column, row));
  for (int row = 0; row + 1 < rows; ++row)
    for (int column = 0; column + 1 < columns; ++column) {
      // With base 0 and 3 columns, the first cell has corners 0, 1, 3 and 4 and gives triangles 0
      // 3 1 and 1 3 4.
      const int near0 = base + row * columns + column, near1 = near0 + 1;
      const int far0 = near0 + columns, far1 = far0 + 1;
      indices.insert(indices.end(), {near0, far0, near1, near1, far0, far1});
    }
}

void FieldCodec<std::shared_ptr<HeightGrid>>::read(const Json& j, std::shared_ptr<HeightGrid>& v, LoadContext& c) {
  if (j.is_null()) {
    v.reset();
    return;
  }
  if (!j.is_string()) c.expected("the name of a HeightGrid asset", j);
  auto grid = std::dynamic_pointer_cast<HeightGrid>(loadAssetByName(j.get<std::string>(), c));
  if (!grid) c.fail("asset \"" + j.get<std::string>() + "\" is not a HeightGrid");
  if (std::string problem = grid->problem(); !problem.empty())
    c.fail("height grid \"" + j.get<std::string>() + "\": " + problem);
  // Assigned only once every check has passed; a failed read throws and leaves v as it was.
  v = std::move(grid);
}

}  // namespace sl
