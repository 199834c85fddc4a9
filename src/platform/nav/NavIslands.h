#pragma once
#include <cstdint>
#include <optional>
#include <unordered_map>

namespace sl {

class NavMesh;

// The pieces of a navigation mesh that no way joins to each other: an agent on one never
// reaches another. Links count both ways, so a ledge a soldier may only drop down still joins
// the two floors. Made in one walk over every polygon; read-only after.
class NavIslands {
public:
  explicit NavIslands(const NavMesh& mesh);

  // The island of a polygon (see NavPathfinder::polygonAt); none for a polygon not in the mesh.
  std::optional<int> islandOf(std::uint64_t polygon) const;
  int count() const { return count_; }

private:
  std::unordered_map<std::uint64_t, int> islandOf_;
  int count_ = 0;
};

}  // namespace sl
