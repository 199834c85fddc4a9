/*
 * Tests a navigation mesh's parameters and the raw bytes of its tiles before Detour uses them as
 * structures. The parameters are meant to be checked first, since each tile is then held against
 * them. Within a tile the order matters: the header's counts are bounded, the array positions are
 * computed from them and matched to the size, and only then are the arrays read. Later steps rely
 * on what earlier ones proved, and the first fault ends the check with a phrase.
 */
#include "platform/nav/NavCacheCheck.h"

#include <cstdlib>

#include <DetourCommon.h>

#include <cmath>

#include "platform/nav/NavBakePlan.h"
#include "platform/nav/NavMeshBuilder.h"

namespace sl {
namespace {

// Detour packs salt, tile and polygon indices into one reference; the salt needs 10 bits.
constexpr int kTileAndPolyBits = sizeof(dtPolyRef) == 8 ? 48 : 22;

// Bits needed to number `count` things: 300 rounds up to 512 and gives 9. The count must be at
// least 1, which the caller tests first.
int bitsFor(int count) { return static_cast<int>(dtIlog2(dtNextPow2(static_cast<unsigned int>(count)))); }

bool coordinate(float v) { return std::isfinite(v) && std::abs(v) <= NavCacheCheck::kMaxCoordinate; }
// Takes a count of floats, not of points, so three points are passed as 9.
bool coordinates(const float* v, std::size_t count) {
  for (std::size_t i = 0; i < count; ++i)
    if (!coordinate(v[i])) return false;
  return true;
}
bool within(int count, int limit) { return count >= 0 && count <= limit; }

// Rounds up to a multiple of 4: 5 becomes 8, and 8 stays 8.
std::size_t align4(std::size_t size) { return (size + 3) & ~std::size_t(3); }

// Where each array starts in a tile, as Detour's addTile lays them out.
struct Layout {
  // Byte offsets from the start of the tile, in the order the arrays are stored; `end` is the size
  // the whole tile must have.
  std::size_t verts, polys, links, detailMeshes, detailVerts, detailTris, bvTree, offMesh, end;
};
// Each array starts where the one before it ends, rounded up to 4 bytes. Call it only after
// headerProblem has passed: a negative count would turn into a huge size_t here.
Layout layoutOf(const dtMeshHeader& h) {
  Layout l{};
  l.verts = align4(sizeof(dtMeshHeader));
  l.polys = l.verts + align4(sizeof(float) * 3 * std::size_t(h.vertCount));
  l.links = l.polys + align4(sizeof(dtPoly) * std::size_t(h.polyCount));
  l.detailMeshes = l.links + align4(sizeof(dtLink) * std::size_t(h.maxLinkCount));
  l.detailVerts = l.detailMeshes + align4(sizeof(dtPolyDetail) * std::size_t(h.detailMeshCount));
  l.detailTris = l.detailVerts + align4(sizeof(float) * 3 * std::size_t(h.detailVertCount));
  l.bvTree = l.detailTris + align4(4 * std::size_t(h.detailTriCount));
  l.offMesh = l.bvTree + align4(sizeof(dtBVNode) * std::size_t(h.bvNodeCount));
  l.end = l.offMesh + align4(sizeof(dtOffMeshConnection) * std::size_t(h.offMeshConCount));
  return l;
}

// Bounds every count that layoutOf multiplies and ties the header to the mesh's parameters and
// settings. Nothing past the header is read.
std::string headerProblem(const dtMeshHeader& h, const dtNavMeshParams& params, const NavBakeSettings& settings) {
  if (h.magic != DT_NAVMESH_MAGIC) return "a tile's magic is not Detour's";
  if (h.version != DT_NAVMESH_VERSION) return "a tile's version is " + std::to_string(h.version);
  // Tiles sit on one grid from the world's origin, so a place may be negative; no coordinate
  // reaches past kMaxCoordinate.
  const float places = NavCacheCheck::kMaxCoordinate / (NavBakePlan::kTileSizeCells * settings.cellSize) + 1.0f;
  // At the default cell size a tile is 19.2 units, so the limit is 1e7 / 19.2 + 1, about 520834
  // places either way from the origin. The comparisons are negated so that a limit that came out
  // as NaN would refuse the tile.
  if (h.layer != 0 || !(float(std::abs(h.x)) <= places) || !(float(std::abs(h.y)) <= places))
    return "a tile's grid place is out of range";
  if (h.polyCount < 1 || h.polyCount > params.maxPolys) return "a tile's polygon count is out of range";
  if (!within(h.vertCount, NavCacheCheck::kMaxTileVertices)) return "a tile's vertex count is out of range";
  if (!within(h.maxLinkCount, NavCacheCheck::kMaxTileItems) ||
      !within(h.detailVertCount, NavCacheCheck::kMaxTileItems) ||
      !within(h.detailTriCount, NavCacheCheck::kMaxTileItems) || !within(h.bvNodeCount, NavCacheCheck::kMaxTileItems) ||
      !within(h.offMeshConCount, NavCacheCheck::kMaxTileItems))
    return "a tile's link, detail, tree or connection count is out of range";
  // Ground polygons first, one detail mesh each, then one polygon per off-mesh connection.
  if (h.offMeshBase < 1 || h.offMeshBase != h.polyCount - h.offMeshConCount)
    return "a tile's off-mesh connections do not match its polygons";
  if (h.detailMeshCount != h.offMeshBase) return "a tile's detail meshes do not match its polygons";
  // Compared exactly, without tolerance: the tile has to carry the very floats these settings
  // give, so any change of setting makes older tiles fail.
  if (h.walkableHeight != settings.agentHeight || h.walkableRadius != settings.agentRadius ||
      h.walkableClimb != settings.stepHeight || h.bvQuantFactor != 1.0f / settings.cellSize)
    return "a tile was baked for other agent settings";
  if (!coordinates(h.bmin, 3) || !coordinates(h.bmax, 3) || h.bmin[0] > h.bmax[0] || h.bmin[1] > h.bmax[1] ||
      h.bmin[2] > h.bmax[2])
    return "a tile's bounds are out of range";
  return {};
}

// Relies on headerProblem having matched detailMeshCount to offMeshBase, so that each ground
// polygon has its own entry in `details`. Off-mesh polygons have none and are checked apart: they
// are two-point segments.
std::string polygonsProblem(const dtMeshHeader& h, const dtPoly* polys, const dtPolyDetail* details) {
  for (int i = h.offMeshBase; i < h.polyCount; ++i) {
    const dtPoly& poly = polys[i];
    if (poly.getType() != DT_POLYTYPE_OFFMESH_CONNECTION || poly.vertCount != 2 || poly.verts[0] >= h.vertCount ||
        poly.verts[1] >= h.vertCount)
      return "off-mesh polygon " + std::to_string(i) + " is malformed";
  }
  for (int i = 0; i < h.offMeshBase; ++i) {
    const dtPoly& poly = polys[i];
    if (poly.getType() != DT_POLYTYPE_GROUND || poly.vertCount < 3 || poly.vertCount > DT_VERTS_PER_POLYGON)
      return "polygon " + std::to_string(i) + " is malformed";
    for (int j = 0; j < poly.vertCount; ++j) {
      if (poly.verts[j] >= h.vertCount) return "polygon " + std::to_string(i) + " names a vertex past the tile's";
      const unsigned short neighbour = poly.neis[j];
      // With DT_EXT_LINK set, the low bits name one of 8 sides of the tile. Otherwise the value is
      // a polygon number counted from 1, with 0 for no neighbour, so a value equal to polyCount is
      // the last polygon and still valid.
      const bool sound = (neighbour & DT_EXT_LINK) ? (neighbour & ~DT_EXT_LINK) < 8 : neighbour <= h.polyCount;
      if (!sound) return "polygon " + std::to_string(i) + " names a neighbour past the tile's";
    }
    const dtPolyDetail& detail = details[i];
    // Added as size_t because the bases are 32-bit: a base of 0xffffffff plus 1 would otherwise
    // wrap to 0 and pass.
    if (std::size_t(detail.vertBase) + detail.vertCount > std::size_t(h.detailVertCount) ||
        std::size_t(detail.triBase) + detail.triCount > std::size_t(h.detailTriCount))
      return "polygon " + std::to_string(i) + "'s detail reaches past the tile's";
  }
  return {};
}

// Must follow polygonsProblem, which proves that each polygon's run of triangles lies inside the
// array read here.
std::string detailTrianglesProblem(const dtMeshHeader& h, const dtPoly* polys, const dtPolyDetail* details,
                                   const unsigned char* tris) {
  // Detour's nearest point outside a polygon is read off the closest boundary edge of its detail
  // triangles, and with no such edge it reads through a null one.
  constexpr int kAnyBoundaryEdge =
      DT_DETAIL_EDGE_BOUNDARY | (DT_DETAIL_EDGE_BOUNDARY << 2) | (DT_DETAIL_EDGE_BOUNDARY << 4);
  for (int i = 0; i < h.offMeshBase; ++i) {
    // A detail triangle numbers the polygon's own corners first and its extra detail vertices
    // after them. With 5 corners and 3 extra vertices, 0 to 7 are valid.
    const int corners = polys[i].vertCount + details[i].vertCount;
    bool bounded = false;
    for (int t = 0; t < details[i].triCount; ++t) {
      // Each triangle takes four bytes: three corner numbers, then the edge flags, two bits for
      // each edge.
      const unsigned char* tri = &tris[(std::size_t(details[i].triBase) + std::size_t(t)) * 4];
      if (tri[0] >= corners || tri[1] >= corners || tri[2] >= corners)
        return "polygon " + std::to_string(i) + "'s detail triangle names a vertex past its own";
      bounded = bounded || (tri[3] & kAnyBoundaryEdge) != 0;
    }
    // A polygon without detail triangles also ends here, since nothing could set `bounded`.
    if (!bounded) return "polygon " + std::to_string(i) + "'s detail has no boundary edge";
  }
  return {};
}

// Entry i must name polygon offMeshBase + i, so connections and their polygons pair up one to one.
// The six position floats are the two end points.
std::string connectionsProblem(const dtMeshHeader& h, const dtOffMeshConnection* connections) {
  for (int i = 0; i < h.offMeshConCount; ++i) {
    const dtOffMeshConnection& c = connections[i];
    // Detour looks up the connection's polygon and the tile beyond its side (0xff: its own).
    if (!coordinates(c.pos, 6) || !coordinate(c.rad) || c.rad < 0 || c.poly != h.offMeshBase + i ||
        (c.side != 0xff && c.side >= 8))
      return "off-mesh connection " + std::to_string(i) + " is malformed";
  }
  return {};
}

std::string bvTreeProblem(const dtMeshHeader& h, const dtBVNode* nodes) {
  for (int i = 0; i < h.bvNodeCount; ++i) {
    // Detour steps through the nodes by index and adds the skip to its place. With 10 nodes, node
    // 4 may hold -6 at the lowest, which lands on 10, the end; -7 would carry the walk past it.
    const int index = nodes[i].i;
    // A leaf names its polygon; an inner node says how many nodes to skip past its subtree.
    const bool sound = index >= 0 ? index < h.polyCount : index >= -(h.bvNodeCount - i);
    if (!sound) return "bounding-volume node " + std::to_string(i) + " points out of the tile";
  }
  return {};
}

}  // namespace

// The tile size is compared exactly, as the product of the same two factors the mesh was built
// with. Origin and counts are tested for range only.
std::string NavCacheCheck::params(const dtNavMeshParams& params, const NavBakeSettings& settings, int tileCount) {
  if (!coordinates(params.orig, 3)) return "the mesh origin is out of range";
  const float tileWorld = NavBakePlan::kTileSizeCells * settings.cellSize;
  if (params.tileWidth != tileWorld || params.tileHeight != tileWorld)
    return "the tiles were baked for another cell size";
  if (params.maxTiles < 1 || params.maxTiles > kMaxTiles || tileCount < 1 || tileCount > params.maxTiles)
    return "the tile count is out of range";
  // The range tests come first so that bitsFor gets positive counts. Both limits also have to fit
  // together: in a 32-bit reference 16384 tiles take 14 bits and leave 8, or 256 polygons a tile.
  if (params.maxPolys < 1 || params.maxPolys > kMaxTileVertices ||
      bitsFor(params.maxTiles) + bitsFor(params.maxPolys) > kTileAndPolyBits)
    return "the polygon limit is out of range";
  return {};
}

// Runs the checks in the order they depend on each other. `data` must be 4-aligned, since it is
// read in place as Detour's structures.
std::string NavCacheCheck::tile(const unsigned char* data, std::size_t size, const dtNavMeshParams& params,
                                const NavBakeSettings& settings, int& polygons) {
  // Without this the header itself could be read past the end of a short tile.
  if (size < sizeof(dtMeshHeader)) return "a tile is shorter than its header";
  const auto& h = *reinterpret_cast<const dtMeshHeader*>(data);
  if (std::string problem = headerProblem(h, params, settings); !problem.empty()) return problem;
  const Layout at = layoutOf(h);
  // The size must match exactly, with neither missing nor spare bytes. From here on every array is
  // known to lie inside `data`.
  if (at.end != size) return "a tile's counts do not match its size";
  if (!coordinates(reinterpret_cast<const float*>(data + at.verts), 3 * std::size_t(h.vertCount)) ||
      !coordinates(reinterpret_cast<const float*>(data + at.detailVerts), 3 * std::size_t(h.detailVertCount)))
    return "a tile's vertices are out of range";
  const auto* polys = reinterpret_cast<const dtPoly*>(data + at.polys);
  const auto* details = reinterpret_cast<const dtPolyDetail*>(data + at.detailMeshes);
  if (std::string problem = polygonsProblem(h, polys, details); !problem.empty()) return problem;
  if (std::string problem = detailTrianglesProblem(h, polys, details, data + at.detailTris); !problem.empty())
    return problem;
  if (std::string problem = bvTreeProblem(h, reinterpret_cast<const dtBVNode*>(data + at.bvTree)); !problem.empty())
    return problem;
  if (std::string problem = connectionsProblem(h, reinterpret_cast<const dtOffMeshConnection*>(data + at.offMesh));
      !problem.empty())
    return problem;
  // Written only after every check has passed; on a problem the caller's value is left as it was.
  polygons = h.offMeshBase;
  return {};
}

}  // namespace sl
