/*
 * Answers point and path questions by running Detour queries on one mesh through a single
 * dtNavMeshQuery. The look-ups start by snapping their world points to polygons with
 * findNearestPoly; the path methods then search a corridor of polygons between the snapped ends
 * and either measure it or take its last polygon. The methods are const, yet path searches write
 * the query's own node pool, so two calls must not overlap. Failure inside Detour comes back as an
 * empty optional, except in pathEnd, which falls back to the snapped start.
 */
#include "platform/nav/NavPathfinder.h"

#include <DetourCommon.h>
#include <DetourNavMeshQuery.h>

#include <glm/geometric.hpp>

#include "platform/engine/Log.h"
#include "platform/nav/DetourStatusText.h"
#include "platform/nav/NavMesh.h"

namespace sl {
namespace {

constexpr int kSearchNodes = 2048;
// Sizes the stack arrays for the polygon path and its corners; Detour cuts a longer path to its
// first 256 polygons.
constexpr int kMaxPathPolygons = 256;
// Ends of a path: a point may sit beside the mesh by the wall margin or a step's height.
constexpr float kEndHalfExtents[3] = {1.0f, 2.0f, 1.0f};

}  // namespace

// Memory from dtAllocNavMeshQuery comes from Detour's allocator, so it must go back through its
// matching free, not delete.
void NavPathfinder::FreeQuery::operator()(dtNavMeshQuery* query) const { dtFreeNavMeshQuery(query); }

std::unique_ptr<NavPathfinder> NavPathfinder::create(const NavMesh& mesh) {
  std::unique_ptr<dtNavMeshQuery, FreeQuery> query(dtAllocNavMeshQuery());
  if (!query) {
    Log::warning("Navigation path search could not be created: out of memory");
    return nullptr;
  }
  // The query keeps a pointer to the Detour mesh from here on, which is why the NavMesh must
  // outlive this object.
  if (dtStatus status = query->init(&mesh.detour(), kSearchNodes); dtStatusFailed(status)) {
    Log::warning("Navigation path search could not be created: dtNavMeshQuery::init: " + detourStatusText(status));
    return nullptr;
  }
  return std::unique_ptr<NavPathfinder>(new NavPathfinder(std::move(query)));
}

NavPathfinder::NavPathfinder(std::unique_ptr<dtNavMeshQuery, FreeQuery> query) : query_(std::move(query)) {}

NavPathfinder::~NavPathfinder() = default;

std::optional<glm::vec3> NavPathfinder::nearestPoint(glm::vec3 point, glm::vec3 halfExtents) const {
  const dtQueryFilter filter;
  dtPolyRef ref = 0;
  glm::vec3 nearest;
  const dtStatus status = query_->findNearestPoly(&point.x, &halfExtents.x, &filter, &ref, &nearest.x);
  // With no polygon in the box Detour still reports success but leaves ref at 0 and nearest
  // unwritten, so both tests are needed before nearest is read.
  if (dtStatusFailed(status) || ref == 0) return std::nullopt;
  return nearest;
}

std::optional<float> NavPathfinder::pathLength(glm::vec3 from, glm::vec3 to, float maxLength) const {
  const dtQueryFilter filter;
  dtPolyRef start = 0, end = 0;
  glm::vec3 startPoint, endPoint;
  if (dtStatusFailed(query_->findNearestPoly(&from.x, kEndHalfExtents, &filter, &start, &startPoint.x)) || !start ||
      dtStatusFailed(query_->findNearestPoly(&to.x, kEndHalfExtents, &filter, &end, &endPoint.x)) || !end)
    return std::nullopt;

  dtPolyRef path[kMaxPathPolygons];
  int count = 0;
  // Success alone does not mean arrival: a search out of nodes or a path cut to the array also
  // succeeds, so the last polygon is compared with end below.
  const dtStatus found =
      query_->findPath(start, end, &startPoint.x, &endPoint.x, &filter, path, &count, kMaxPathPolygons);
  // A partial path ends at the polygon nearest the goal: the goal itself is not reached.
  if (dtStatusFailed(found) || dtStatusDetail(found, DT_PARTIAL_RESULT) || count == 0 || path[count - 1] != end)
    return std::nullopt;

  float corners[kMaxPathPolygons * 3];
  int cornerCount = 0;
  if (dtStatusFailed(query_->findStraightPath(&startPoint.x, &endPoint.x, path, count, corners, nullptr, nullptr,
                                              &cornerCount, kMaxPathPolygons)))
    return std::nullopt;
  float length = 0.0f;
  // Adds up straight legs between corners, from snapped start to snapped end. Corners (0,0,0),
  // (3,0,4), (3,0,10) give 5 + 6 = 11: a maxLength of 11 returns it, 10 gives none.
  for (int i = 1; i < cornerCount; ++i) {
    length += dtVdist(&corners[(i - 1) * 3], &corners[i * 3]);
    if (length > maxLength) return std::nullopt;
  }
  return length;
}

std::optional<glm::vec3> NavPathfinder::pathEnd(glm::vec3 from, glm::vec3 to) const {
  const dtQueryFilter filter;
  dtPolyRef start = 0;
  glm::vec3 startPoint;
  if (dtStatusFailed(query_->findNearestPoly(&from.x, kEndHalfExtents, &filter, &start, &startPoint.x)) || !start)
    return std::nullopt;
  // The goal's polygon may lie anywhere below or beside it (a perch above a yard): the search
  // heads for the polygon nearest the goal and ends as near to it as it gets.
  const float goalExtents[3] = {kEndHalfExtents[0] * 4.0f, kEndHalfExtents[1] * 4.0f, kEndHalfExtents[2] * 4.0f};
  dtPolyRef end = 0;
  glm::vec3 endPoint = to;
  if (dtStatusFailed(query_->findNearestPoly(&to.x, goalExtents, &filter, &end, &endPoint.x)) || !end) {
    // With no polygon near the goal, the path is the start polygon alone, and the result is its
    // point closest to the goal.
    end = start;
    endPoint = startPoint;
  }
  dtPolyRef path[kMaxPathPolygons];
  int count = 0;
  if (dtStatusFailed(
          query_->findPath(start, end, &startPoint.x, &endPoint.x, &filter, path, &count, kMaxPathPolygons)) ||
      count == 0)
    return startPoint;
  glm::vec3 last;
  // Measured from the goal itself, not endPoint, because a partial path may stop in a polygon
  // other than end.
  if (dtStatusFailed(query_->closestPointOnPoly(path[count - 1], &to.x, &last.x, nullptr))) return startPoint;
  return last;
}

std::optional<std::uint64_t> NavPathfinder::polygonAt(glm::vec3 point, glm::vec3 halfExtents) const {
  const dtQueryFilter filter;
  dtPolyRef ref = 0;
  glm::vec3 nearest;
  if (dtStatusFailed(query_->findNearestPoly(&point.x, &halfExtents.x, &filter, &ref, &nearest.x)) || ref == 0)
    return std::nullopt;
  // Detour builds dtPolyRef as 32 or 64 bits; widening keeps its type out of the header.
  return static_cast<std::uint64_t>(ref);
}

}  // namespace sl
