// A navigation cache file as anyone could write one: the checksum at its end is made to fit and
// the key is taken from the file, so every mutation reaches the checks behind them. A mesh that
// passes must then bear Detour's queries.
#include <DetourNavMeshQuery.h>

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>

#include "platform/engine/Log.h"
#include "platform/nav/NavMeshCache.h"

namespace {

constexpr std::size_t kKeyOffset = 8 + 4;  // after the magic and the format

void query(const sl::NavMesh& mesh) {
  mesh.debugGeometry();
  dtNavMeshQuery* query = dtAllocNavMeshQuery();
  if (!query || dtStatusFailed(query->init(&mesh.detour(), 512))) {
    dtFreeNavMeshQuery(query);
    return;
  }
  const dtNavMesh& detour = mesh.detour();
  float points[2][3] = {};
  int found = 0;
  for (int i = 0; i < detour.getMaxTiles() && found < 2; ++i) {
    const dtMeshTile* tile = detour.getTile(i);
    if (!tile || !tile->header) continue;
    for (int k = 0; k < 3; ++k) points[found][k] = (tile->header->bmin[k] + tile->header->bmax[k]) / 2;
    ++found;
  }
  const float extents[3] = {20, 20, 20};
  dtQueryFilter filter;
  dtPolyRef ends[2] = {};
  float nearest[2][3] = {};
  for (int i = 0; i < 2; ++i) query->findNearestPoly(points[i], extents, &filter, &ends[i], nearest[i]);
  if (ends[0] && ends[1]) {
    dtPolyRef path[256];
    int count = 0;
    query->findPath(ends[0], ends[1], nearest[0], nearest[1], &filter, path, &count, 256);
    float straight[256 * 3];
    int corners = 0;
    if (count > 0)
      query->findStraightPath(nearest[0], nearest[1], path, count, straight, nullptr, nullptr, &corners, 256);
    float height = 0;
    query->getPolyHeight(ends[0], nearest[0], &height);
  }
  dtFreeNavMeshQuery(query);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  sl::Log::setEchoToStderr(false);
  std::string bytes(reinterpret_cast<const char*>(data), size);
  sl::NavMeshCache::seal(bytes);
  std::uint64_t key = 0;
  if (bytes.size() >= kKeyOffset + sizeof key) std::memcpy(&key, bytes.data() + kKeyOffset, sizeof key);
  std::string problem;
  // The shipped levels bake with the default settings, so their files are the seeds.
  if (auto mesh = sl::NavMeshCache::parse(bytes, key, sl::NavBakeSettings{}, problem)) query(*mesh);
  return 0;
}
