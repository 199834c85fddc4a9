/*
 * Labels each polygon of a mesh with the number of the connected piece it belongs to. The
 * constructor turns Detour's per-tile links into a two-way neighbour table, then floods outward
 * from each polygon that has no label yet; islandOf afterwards only looks labels up.
 */
#include "platform/nav/NavIslands.h"

#include <DetourNavMesh.h>

#include <vector>

#include "platform/nav/NavMesh.h"

namespace sl {

NavIslands::NavIslands(const NavMesh& mesh) {
  const dtNavMesh& detour = mesh.detour();
  // Links are kept per tile as one-way hops; gather both directions before the flood.
  std::unordered_map<dtPolyRef, std::vector<dtPolyRef>> neighbours;
  std::vector<dtPolyRef> polygons;
  for (int t = 0; t < detour.getMaxTiles(); ++t) {
    const dtMeshTile* tile = detour.getTile(t);
    if (!tile || !tile->header) continue;
    const dtPolyRef base = detour.getPolyRefBase(tile);
    for (int p = 0; p < tile->header->polyCount; ++p) {
      // The base holds the tile's part of the reference with the polygon bits at zero, so OR-ing
      // in the index gives the full reference.
      const dtPolyRef ref = base | static_cast<dtPolyRef>(p);
      polygons.push_back(ref);
      const dtPoly& poly = tile->polys[p];
      for (unsigned int k = poly.firstLink; k != DT_NULL_LINK; k = tile->links[k].next) {
        const dtPolyRef other = tile->links[k].ref;
        if (!other) continue;
        neighbours[ref].push_back(other);
        neighbours[other].push_back(ref);
      }
    }
  }
  std::vector<dtPolyRef> open;
  for (const dtPolyRef first : polygons) {
    if (islandOf_.contains(first)) continue;
    // Numbers start at 0: with A linked to B and C alone, A and B get 0, C gets 1 and count_ ends
    // at 2.
    const int island = count_++;
    islandOf_[first] = island;
    open.push_back(first);
    while (!open.empty()) {
      const dtPolyRef ref = open.back();
      open.pop_back();
      auto found = neighbours.find(ref);
      if (found == neighbours.end()) continue;
      // emplace refuses a polygon already labelled, so none is queued twice and loops in the mesh
      // still end.
      for (const dtPolyRef other : found->second)
        if (islandOf_.emplace(other, island).second) open.push_back(other);
    }
  }
}

std::optional<int> NavIslands::islandOf(std::uint64_t polygon) const {
  auto found = islandOf_.find(polygon);
  if (found == islandOf_.end()) return std::nullopt;
  return found->second;
}

}  // namespace sl
