#pragma once
#include <memory>
#include <string>
#include <vector>

#include <glm/vec3.hpp>

#include "platform/engine/Asset.h"
#include "platform/engine/Reflect.h"

namespace sl {

// A terrain's heights on a regular grid, a data asset (content/assets/NAME.json with
// "type": "HeightGrid") that a terrain's collider and its renderer both name, so the ground one
// sees is the ground one walks on. `columns` points run along x and `rows` along z, `cellSize`
// apart, centred on the owning object's origin; `heights` holds them row by row, nearest row
// (lowest z) first.
class HeightGrid : public Asset {
public:
  static void reflect(Reflect<HeightGrid>& r) {
    r.field("columns", &HeightGrid::columns)
        .field("rows", &HeightGrid::rows)
        .field("cellSize", &HeightGrid::cellSize)
        .worldSized()
        .field("heights", &HeightGrid::heights);
  }

  int columns = 0;
  int rows = 0;
  float cellSize = 1.f;
  std::vector<float> heights;

  // Empty for a usable grid: at least 2 x 2 points, a positive cell size and one finite height
  // per point; else what is wrong.
  std::string problem() const;

  // The grid point, in the grid's axes.
  glm::vec3 point(int column, int row) const;
  // Two triangles per cell, wound so that cross(b - a, c - a) points up (what collision and
  // navigation take as a floor), appended in the grid's axes.
  void appendTriangles(std::vector<glm::vec3>& vertices, std::vector<int>& indices) const;
};

// Named like any asset; a grid that breaks the rules above is refused where it is named.
template <>
struct FieldCodec<std::shared_ptr<HeightGrid>> {
  static void read(const Json& j, std::shared_ptr<HeightGrid>& v, LoadContext& c);
  static Json write(const std::shared_ptr<HeightGrid>& v) { return v ? Json(v->assetName()) : Json(); }
};

}  // namespace sl
