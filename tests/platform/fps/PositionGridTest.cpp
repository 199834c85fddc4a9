/*
 * Checks the grid's radius queries against a brute-force distance test, then feeds it points and
 * radii that strain float arithmetic. A query may report points beyond its radius but must not
 * miss one inside it or report an id twice.
 */
#include "platform/fps/PositionGrid.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <random>
#include <set>

#include <glm/geometric.hpp>

namespace sl {
namespace {

// Collects the ids of one query; the insert fails on an id already seen, which exposes a repeated
// visit.
std::set<int> near(const PositionGrid& grid, glm::vec2 centre, float radius) {
  std::set<int> out;
  grid.forEachNear(centre, radius, [&](int id) { EXPECT_TRUE(out.insert(id).second) << "id " << id << " twice"; });
  return out;
}

TEST(PositionGridTest, AQueryVisitsEveryPointWithinItsRadiusOnce) {
  std::mt19937 random(3);
  std::uniform_real_distribution<float> coordinate(-300.f, 300.f);
  std::vector<PositionGrid::Point> points;
  for (int i = 0; i < 500; ++i) points.push_back({i, {coordinate(random), coordinate(random)}});
  // The grid's corner, so that cells (16 units here) have edges at 0 and 16; and a point on
  // that edge exactly a radius from the first centre.
  points.push_back({500, {-304.f, -304.f}});
  // Nineteen cells of 16 from -304 end at 0 and twenty at 16, so a radius of 16 around the origin
  // just reaches this point.
  points.push_back({501, {0.f, 16.f}});
  PositionGrid grid;
  grid.build(points, 8.f);
  ASSERT_EQ(grid.size(), points.size());

  for (int q = 0; q < 200; ++q) {
    const glm::vec2 centre = q == 0 ? glm::vec2(0.f) : glm::vec2(coordinate(random), coordinate(random));
    for (float radius : {0.f, 8.f, 13.5f, 16.f, 60.f}) {
      const std::set<int> visited = near(grid, centre, radius);
      // The check runs one way: extra visited points pass, since the caller is left to test exact
      // distance.
      for (const auto& p : points) {
        if (glm::distance(p.at, centre) <= radius) {
          ASSERT_TRUE(visited.count(p.id)) << "point " << p.id << " missed at radius " << radius;
        }
      }
    }
  }
}

TEST(PositionGridTest, OddPointsAndRadiiAreHandled) {
  const float inf = std::numeric_limits<float>::infinity();
  const float nan = std::numeric_limits<float>::quiet_NaN();
  PositionGrid grid;
  grid.build({}, 8.f);
  EXPECT_TRUE(near(grid, {0, 0}, 100.f).empty());

  // Far apart: the cells grow rather than fill the gap; points off every finite place are dropped.
  grid.build({{0, {0, 0}}, {1, {1e7f, -1e7f}}, {2, {nan, 0}}, {3, {inf, 1}}, {4, {5, 5}}}, 8.f);
  // Ids 2 and 3 have a NaN or infinite coordinate, which leaves 0, 1 and 4.
  EXPECT_EQ(grid.size(), 3u);
  EXPECT_EQ(near(grid, {0, 0}, 10.f).count(4), 1u);
  EXPECT_EQ(near(grid, {1e7f, -1e7f}, 1.f).count(1), 1u);
  EXPECT_EQ(near(grid, {0, 0}, inf), (std::set<int>{0, 1, 4}));
  EXPECT_TRUE(near(grid, {0, 0}, -1.f).empty());
  EXPECT_TRUE(near(grid, {0, 0}, nan).empty());
  EXPECT_TRUE(near(grid, {nan, 0}, 10.f).empty());
  // This circle lies wholly left of the grid, whose smallest x is 0.
  EXPECT_TRUE(near(grid, {-1e6f, 0}, 10.f).empty());

  // The span from -most to most overflows a float to infinity, so cell sizing must cope with that.
  const float most = std::numeric_limits<float>::max();
  grid.build({{0, {-most, -most}}, {1, {most, most}}, {2, {0, 0}}}, 8.f);
  EXPECT_EQ(near(grid, {most, most}, 1.f).count(1), 1u);
  EXPECT_EQ(near(grid, {0, 0}, inf), (std::set<int>{0, 1, 2}));
}

}  // namespace
}  // namespace sl
