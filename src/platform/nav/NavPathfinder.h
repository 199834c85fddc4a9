#pragma once
#include <cstdint>
#include <memory>
#include <optional>

#include <glm/vec3.hpp>

class dtNavMeshQuery;

namespace sl {

class NavMesh;

// Point and path look-ups on one navigation mesh, apart from any crowd. Main thread only (it
// keeps Detour's search nodes between calls). The mesh must outlive it.
class NavPathfinder {
public:
  // Null, after logging one line, when Detour cannot set up its search.
  static std::unique_ptr<NavPathfinder> create(const NavMesh& mesh);
  ~NavPathfinder();
  NavPathfinder(const NavPathfinder&) = delete;
  NavPathfinder& operator=(const NavPathfinder&) = delete;

  // The mesh point nearest to point inside the box of these half extents; none when no polygon
  // reaches into the box.
  std::optional<glm::vec3> nearestPoint(glm::vec3 point, glm::vec3 halfExtents) const;
  // Length along the mesh of the shortest way from `from` to `to` (each within a small box of
  // the mesh); none when the way does not reach `to` itself or is longer than maxLength.
  std::optional<float> pathLength(glm::vec3 from, glm::vec3 to, float maxLength) const;
  // Where the shortest way from `from` toward `to` ends: near `to` when the mesh reaches it,
  // else at the mesh point nearest `to` that the way reaches. None when `from` is off the mesh.
  std::optional<glm::vec3> pathEnd(glm::vec3 from, glm::vec3 to) const;
  // The polygon under point inside the box of these half extents (see NavIslands); none when no
  // polygon reaches into the box.
  std::optional<std::uint64_t> polygonAt(glm::vec3 point, glm::vec3 halfExtents) const;

private:
  struct FreeQuery {
    void operator()(dtNavMeshQuery* query) const;
  };
  explicit NavPathfinder(std::unique_ptr<dtNavMeshQuery, FreeQuery> query);

  std::unique_ptr<dtNavMeshQuery, FreeQuery> query_;
};

}  // namespace sl
