#include "platform/nav/NavMeshCache.h"

#include <DetourAlloc.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <mutex>
#include <string>
#include <vector>

#include "platform/engine/Log.h"
#include "platform/engine/RegularFile.h"
#include "platform/nav/NavBakePlan.h"
#include "platform/nav/NavCacheCheck.h"
#include "platform/nav/NavTileBaker.h"

namespace sl {
namespace {

constexpr char kMagic[8] = {'S', 'L', 'N', 'A', 'V', 'M', 'S', 'H'};
// Raised whenever the layout below or what the key covers changes; Detour's tile version is
// checked on top.
constexpr std::uint32_t kFormat = 3;

struct CacheState {
  std::mutex mutex;
  std::optional<std::filesystem::path> folder;
};
CacheState& state() {
  static CacheState s;
  return s;
}

// FNV-1a, 64 bits: a stable name for a byte stream on every platform we build for.
class Hash {
public:
  void bytes(const void* data, size_t size) {
    const auto* p = static_cast<const unsigned char*>(data);
    for (size_t i = 0; i < size; ++i) value_ = (value_ ^ p[i]) * 0x100000001b3ull;
  }
  template <class T>
  void add(const T& v) {
    bytes(&v, sizeof v);
  }
  std::uint64_t value() const { return value_; }

private:
  std::uint64_t value_ = 0xcbf29ce484222325ull;
};

void put(std::string& out, const void* data, size_t size) { out.append(static_cast<const char*>(data), size); }
template <class T>
void put(std::string& out, const T& v) {
  put(out, &v, sizeof v);
}

class Reader {
public:
  explicit Reader(const std::string& bytes) : bytes_(bytes) {}
  template <class T>
  bool get(T& v) {
    return take(&v, sizeof v);
  }
  bool take(void* to, size_t size) {
    if (bytes_.size() - at_ < size) return false;
    std::memcpy(to, bytes_.data() + at_, size);
    at_ += size;
    return true;
  }
  size_t left() const { return bytes_.size() - at_; }

private:
  const std::string& bytes_;
  size_t at_ = 0;
};

}  // namespace

void NavMeshCache::setFolder(std::optional<std::filesystem::path> folder) {
  std::lock_guard lock(state().mutex);
  state().folder = std::move(folder);
}

std::optional<std::filesystem::path> NavMeshCache::folder() {
  std::lock_guard lock(state().mutex);
  return state().folder;
}

std::uint64_t NavMeshCache::key(const NavBakeInput& input, const NavBakeSettings& settings) {
  Hash hash;
  hash.add(kFormat);
  // Every reflected setting, so one added later cannot be left out of the key.
  const std::string fields = typeInfoOf<NavBakeSettings>().writeObject(&settings).dump();
  hash.bytes(fields.data(), fields.size());
  // What the bake makes of them, with its fixed partition and detail values and the tile size.
  // Settings the bake refuses have no voxel values (and no mesh to store).
  if (settings.validate().empty()) {
    const rcConfig c = NavTileBaker::recastConfig(settings);
    for (int v : {NavBakePlan::kTileSizeCells, c.walkableHeight, c.walkableClimb, c.walkableRadius, c.maxEdgeLen,
                  c.minRegionArea, c.mergeRegionArea, c.maxVertsPerPoly})
      hash.add(v);
    for (float v :
         {c.cs, c.ch, c.walkableSlopeAngle, c.maxSimplificationError, c.detailSampleDist, c.detailSampleMaxError})
      hash.add(v);
  }
  hash.add(input.vertices.size());
  hash.bytes(input.vertices.data(), input.vertices.size() * sizeof(glm::vec3));
  hash.add(input.indices.size());
  hash.bytes(input.indices.data(), input.indices.size() * sizeof(int));
  hash.add(input.links.size());
  for (const NavBakeLink& link : input.links) {
    hash.bytes(&link.start, sizeof link.start);
    hash.bytes(&link.end, sizeof link.end);
    hash.add(link.radius);
    hash.add(link.bothWays);
  }
  return hash.value();
}

std::filesystem::path NavMeshCache::fileFor(const std::filesystem::path& folder, std::uint64_t key) {
  char name[32];
  std::snprintf(name, sizeof name, "%016llx.navmesh", static_cast<unsigned long long>(key));
  return folder / name;
}

// Layout: magic, format, key, polygon count, Detour's mesh parameters, tile count, each tile's
// size and bytes, then the hash of everything before it.
void NavMeshCache::store(std::uint64_t key, const NavMesh& mesh) {
  const std::optional<std::filesystem::path> where = folder();
  if (!where) return;
  const dtNavMesh& detour = mesh.detour();
  std::string out;
  put(out, kMagic, sizeof kMagic);
  put(out, kFormat);
  put(out, key);
  put(out, std::int32_t(mesh.polygonCount()));
  put(out, *detour.getParams());
  std::vector<const dtMeshTile*> tiles;
  for (int i = 0; i < detour.getMaxTiles(); ++i)
    if (const dtMeshTile* tile = detour.getTile(i); tile && tile->header && tile->data) tiles.push_back(tile);
  put(out, std::int32_t(tiles.size()));
  for (const dtMeshTile* tile : tiles) {
    put(out, std::int32_t(tile->dataSize));
    put(out, tile->data, size_t(tile->dataSize));
  }
  Hash sum;
  sum.bytes(out.data(), out.size());
  put(out, sum.value());

  std::error_code error;
  std::filesystem::create_directories(*where, error);
  const std::filesystem::path file = fileFor(*where, key);
  // A folder in the file's place was named when the load passed it by; it is not ours to remove.
  if (std::filesystem::is_directory(file, error)) return;
  std::filesystem::path temporary = file;
  temporary += ".tmp";
  // Whatever stands at the temporary name goes first: opening a FIFO to write would block.
  std::filesystem::remove(temporary, error);
  {
    std::ofstream stream(temporary, std::ios::binary | std::ios::trunc);
    stream.write(out.data(), std::streamsize(out.size()));
    if (!stream.flush()) {
      Log::warning("navigation cache: could not write " + temporary.string());
      std::filesystem::remove(temporary, error);
      return;
    }
  }
  std::filesystem::rename(temporary, file, error);
  if (error) {
    Log::warning("navigation cache: could not write " + file.string() + ": " + error.message());
    std::filesystem::remove(temporary, error);
    return;
  }
  forgetOldest(*where);
}

void NavMeshCache::forgetOldest(const std::filesystem::path& where) {
  // Every edit of a level's geometry makes a new file; the old ones would only pile up.
  std::error_code error;
  std::vector<std::pair<std::filesystem::file_time_type, std::filesystem::path>> files;
  for (const auto& entry : std::filesystem::directory_iterator(where, error))
    if (entry.path().extension() == ".navmesh") files.emplace_back(entry.last_write_time(error), entry.path());
  if (files.size() <= kKeptFiles) return;
  std::sort(files.begin(), files.end(), [](const auto& a, const auto& b) { return a.first > b.first; });
  for (size_t i = kKeptFiles; i < files.size(); ++i) std::filesystem::remove(files[i].second, error);
}

std::unique_ptr<NavMesh> NavMeshCache::load(std::uint64_t key, const NavBakeSettings& settings) {
  std::vector<std::filesystem::path> places;
  const std::optional<std::filesystem::path> own = folder();
  if (own) places.push_back(*own);
#ifdef SIGHTLINE_GENERATED_NAVIGATION_DIR
  // Baked by the build for the shipped content; the user's own folder wins.
  places.emplace_back(SIGHTLINE_GENERATED_NAVIGATION_DIR);
#endif
  for (const std::filesystem::path& place : places) {
    const std::filesystem::path file = fileFor(place, key);
    const RegularFile::Contents contents = RegularFile::read(file);
    if (contents.status == RegularFile::Status::Missing) continue;
    std::string problem = contents.problem;
    if (contents.status == RegularFile::Status::Read) {
      std::unique_ptr<NavMesh> mesh = parse(contents.bytes, key, settings, problem);
      if (mesh) return mesh;
    }
    Log::warning("navigation cache: ignoring " + file.string() + " (" + problem + ")");
    // Our own folder's copy goes, so that it is not met again before the fresh bake replaces it.
    std::error_code error;
    if (own && place == *own && contents.status != RegularFile::Status::NotRegular)
      std::filesystem::remove(file, error);
  }
  return nullptr;
}

void NavMeshCache::seal(std::string& bytes) {
  std::uint64_t value = 0;
  if (bytes.size() < sizeof value) return;
  Hash sum;
  sum.bytes(bytes.data(), bytes.size() - sizeof value);
  value = sum.value();
  std::memcpy(bytes.data() + bytes.size() - sizeof value, &value, sizeof value);
}

std::unique_ptr<NavMesh> NavMeshCache::parse(const std::string& bytes, std::uint64_t key,
                                             const NavBakeSettings& settings, std::string& problem) {
  std::uint64_t stored = 0;
  if (bytes.size() < sizeof kMagic + sizeof stored) {
    problem = "cut short";
    return nullptr;
  }
  std::memcpy(&stored, bytes.data() + bytes.size() - sizeof stored, sizeof stored);
  Hash sum;
  sum.bytes(bytes.data(), bytes.size() - sizeof stored);
  problem = "its checksum does not match";
  if (sum.value() != stored) return nullptr;

  Reader in(bytes);
  char magic[sizeof kMagic];
  std::uint32_t format = 0;
  std::uint64_t fileKey = 0;
  std::int32_t polygons = 0, tileCount = 0;
  dtNavMeshParams params{};
  problem = "not a navigation cache file";
  if (!in.take(magic, sizeof magic) || std::memcmp(magic, kMagic, sizeof kMagic) != 0) return nullptr;
  problem = "another format or key";
  if (!in.get(format) || format != kFormat || !in.get(fileKey) || fileKey != key) return nullptr;
  problem = "cut short";
  if (!in.get(polygons) || !in.get(params) || !in.get(tileCount)) return nullptr;
  // Checked before init, which allocates by the parameters' counts.
  if (problem = NavCacheCheck::params(params, settings, tileCount); !problem.empty()) return nullptr;

  NavMesh::DetourPtr mesh(dtAllocNavMesh());
  problem = "out of memory";
  if (!mesh) return nullptr;
  if (dtStatus status = mesh->init(&params); dtStatusFailed(status)) {
    problem = "dtNavMesh::init refused its parameters";
    return nullptr;
  }
  std::int64_t tilePolygons = 0;
  for (std::int32_t i = 0; i < tileCount; ++i) {
    std::int32_t size = 0;
    problem = "cut short";
    if (!in.get(size) || size <= 0 || size_t(size) > in.left()) return nullptr;
    // Detour reads the tile in place, so it is checked in the aligned copy Detour will own.
    std::unique_ptr<unsigned char, decltype(&dtFree)> data(
        static_cast<unsigned char*>(dtAlloc(size_t(size), DT_ALLOC_PERM)), dtFree);
    problem = "out of memory";
    if (!data) return nullptr;
    in.take(data.get(), size_t(size));
    int polygonsInTile = 0;
    if (problem = NavCacheCheck::tile(data.get(), size_t(size), params, settings, polygonsInTile); !problem.empty())
      return nullptr;
    tilePolygons += polygonsInTile;
    if (dtStatus status = mesh->addTile(data.get(), size, DT_TILE_FREE_DATA, 0, nullptr); dtStatusFailed(status)) {
      problem = "dtNavMesh::addTile refused a tile";
      return nullptr;
    }
    static_cast<void>(data.release());  // the mesh frees it now
  }
  problem = "its polygon count does not match its tiles";
  if (tilePolygons != polygons) return nullptr;
  problem = "trailing bytes";
  if (in.left() != sizeof stored) return nullptr;
  problem.clear();
  return std::make_unique<NavMesh>(std::move(mesh), settings, polygons);
}

}  // namespace sl
