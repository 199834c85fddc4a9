#include "platform/nav/NavMeshCache.h"

#include <DetourAlloc.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <iterator>
#include <mutex>
#include <string>
#include <vector>

#include "platform/engine/Log.h"

namespace sl {
namespace {

constexpr char kMagic[8] = {'S', 'L', 'N', 'A', 'V', 'M', 'S', 'H'};
// Raised whenever the layout below changes; Detour checks its own tile version on top.
constexpr std::uint32_t kFormat = 1;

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
  hash.add(settings.cellSize);
  hash.add(settings.cellHeight);
  hash.add(settings.agentRadius);
  hash.add(settings.agentHeight);
  hash.add(settings.maxSlope);
  hash.add(settings.stepHeight);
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
  std::filesystem::path temporary = file;
  temporary += ".tmp";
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
  if (std::optional<std::filesystem::path> where = folder()) places.push_back(*where);
#ifdef SIGHTLINE_GENERATED_NAVIGATION_DIR
  // Baked by the build for the shipped content; the user's own folder wins.
  places.emplace_back(SIGHTLINE_GENERATED_NAVIGATION_DIR);
#endif
  for (const std::filesystem::path& place : places)
    if (std::unique_ptr<NavMesh> mesh = readFile(fileFor(place, key), key, settings)) return mesh;
  return nullptr;
}

std::unique_ptr<NavMesh> NavMeshCache::readFile(const std::filesystem::path& file, std::uint64_t key,
                                                const NavBakeSettings& settings) {
  std::ifstream stream(file, std::ios::binary);
  if (!stream) return nullptr;
  const std::string bytes((std::istreambuf_iterator<char>(stream)), std::istreambuf_iterator<char>());
  if (bytes.size() < sizeof kMagic + sizeof(std::uint64_t)) return nullptr;
  std::uint64_t stored = 0;
  std::memcpy(&stored, bytes.data() + bytes.size() - sizeof stored, sizeof stored);
  Hash sum;
  sum.bytes(bytes.data(), bytes.size() - sizeof stored);
  if (sum.value() != stored) return nullptr;

  Reader in(bytes);
  char magic[sizeof kMagic];
  std::uint32_t format = 0;
  std::uint64_t fileKey = 0;
  std::int32_t polygons = 0, tileCount = 0;
  dtNavMeshParams params{};
  if (!in.take(magic, sizeof magic) || std::memcmp(magic, kMagic, sizeof kMagic) != 0) return nullptr;
  if (!in.get(format) || format != kFormat || !in.get(fileKey) || fileKey != key) return nullptr;
  if (!in.get(polygons) || !in.get(params) || !in.get(tileCount) || tileCount <= 0) return nullptr;

  NavMesh::DetourPtr mesh(dtAllocNavMesh());
  if (!mesh || dtStatusFailed(mesh->init(&params))) return nullptr;
  for (std::int32_t i = 0; i < tileCount; ++i) {
    std::int32_t size = 0;
    if (!in.get(size) || size <= 0 || size_t(size) > in.left()) return nullptr;
    auto* data = static_cast<unsigned char*>(dtAlloc(size_t(size), DT_ALLOC_PERM));
    if (!data) return nullptr;
    in.take(data, size_t(size));
    if (dtStatusFailed(mesh->addTile(data, size, DT_TILE_FREE_DATA, 0, nullptr))) {
      dtFree(data);
      return nullptr;
    }
  }
  if (in.left() != sizeof stored) return nullptr;
  return std::make_unique<NavMesh>(std::move(mesh), settings, polygons);
}

}  // namespace sl
