/*
 * Turns a baked mesh into point lists for drawing. debugGeometry goes through the tile slots in
 * use, and appendTile adds each tile's surface triangles and sorts its polygon edges into inner
 * and border ones. The result is a copy that holds no pointers into the mesh.
 */
#include "platform/nav/NavMesh.h"

#include <utility>

namespace sl {
namespace {

glm::vec3 point(const float* v) { return {v[0], v[1], v[2]}; }

bool edgeHasLink(const dtMeshTile& tile, const dtPoly& poly, int edge) {
  for (unsigned int k = poly.firstLink; k != DT_NULL_LINK; k = tile.links[k].next) {
    if (tile.links[k].edge == edge) return true;
  }
  return false;
}

void appendTile(const dtMeshTile& tile, NavDebugGeometry& out) {
  for (int i = 0; i < tile.header->polyCount; ++i) {
    const dtPoly& poly = tile.polys[i];
    // An off-mesh connection has no surface and no entry in detailMeshes, so indexing that array
    // with i would be wrong for it.
    if (poly.getType() == DT_POLYTYPE_OFFMESH_CONNECTION) continue;

    const dtPolyDetail& detail = tile.detailMeshes[i];
    for (unsigned t = 0; t < detail.triCount; ++t) {
      // A detail triangle takes four bytes, three corner indices and one of flags, hence the
      // stride of 4.
      const unsigned char* tri = &tile.detailTris[(detail.triBase + t) * 4];
      for (int k = 0; k < 3; ++k) {
        // Indices below vertCount are the polygon's own corners and the rest run on into the
        // detail vertices: with 5 corners, index 6 is detail vertex vertBase + 1.
        const int index = tri[k];
        const float* v = index < poly.vertCount
                             ? &tile.verts[poly.verts[index] * 3]
                             : &tile.detailVerts[(detail.vertBase + static_cast<unsigned>(index - poly.vertCount)) * 3];
        out.triangles.push_back(point(v));
      }
    }

    for (int j = 0; j < poly.vertCount; ++j) {
      const unsigned short neighbour = poly.neis[j];
      // An edge between tiles is a portal only where the tile beyond actually linked up.
      const bool border = neighbour == 0 || ((neighbour & DT_EXT_LINK) && !edgeHasLink(tile, poly, j));
      // Within a tile the neighbour is stored as its index plus one, 0 meaning none. Polygon 3
      // with value 2 borders polygon 1, which has already added the edge.
      auto& list = border ? out.outlineEdges : out.edges;
      // Inner edges are shared by two polygons; keep one copy.
      if (!border && !(neighbour & DT_EXT_LINK) && neighbour - 1 < i) continue;
      list.push_back(point(&tile.verts[poly.verts[j] * 3]));
      list.push_back(point(&tile.verts[poly.verts[(j + 1) % poly.vertCount] * 3]));
    }
  }
}

}  // namespace

NavMesh::NavMesh(DetourPtr mesh, const NavBakeSettings& settings, int polygonCount)
    : mesh_(std::move(mesh)), settings_(settings), polygonCount_(polygonCount) {}

NavDebugGeometry NavMesh::debugGeometry() const {
  NavDebugGeometry geometry;
  const dtNavMesh& mesh = *mesh_;
  for (int i = 0; i < mesh.getMaxTiles(); ++i) {
    const dtMeshTile* tile = mesh.getTile(i);
    if (tile && tile->header) appendTile(*tile, geometry);
  }
  return geometry;
}

}  // namespace sl
