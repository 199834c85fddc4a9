#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "platform/nav/NavAgent.h"
#include "platform/nav/NavCacheCheck.h"
#include "platform/nav/NavLink.h"
#include "platform/nav/NavMeshBuilder.h"
#include "platform/nav/NavMeshCache.h"
#include "platform/nav/NavRegistration.h"
#include "platform/nav/NavigationService.h"
#include "platform/physics/PhysicsRegistration.h"
#include "testing/EngineFixture.h"
#include "testing/SpecialFiles.h"

namespace sl {
namespace {

namespace fs = std::filesystem;

std::string floorScene(float x) {
  return R"({"objects": [
    {"name": "Floor", "position": [)" +
         std::to_string(x) + R"(, -0.5, 0],
     "components": [{"type": "BoxCollider", "size": [20, 1, 20], "navigationStatic": true}]},
    {"name": "Soldier", "position": [)" +
         std::to_string(x) + R"(, 0, 0], "components": [{"type": "NavAgent"}]}]})";
}

class NavMeshCacheTest : public testing::EngineTest {
protected:
  NavMeshCacheTest() {
    registerPhysicsComponents();
    registerNavigation();
    NavMeshCache::setFolder(folder_.path() / "navigation");
  }
  ~NavMeshCacheTest() override { NavMeshCache::setFolder(std::nullopt); }

  std::vector<fs::path> files() const {
    std::vector<fs::path> found;
    if (fs::exists(folder_.path() / "navigation"))
      for (const auto& entry : fs::directory_iterator(folder_.path() / "navigation")) found.push_back(entry.path());
    return found;
  }
  bool soldierOnMesh() {
    GameObject* soldier = engine().findAny("Soldier");
    return soldier && soldier->getComponent<NavAgent>()->isOnNavMesh();
  }

  testing::TempFolder folder_;
};

// A second load of the same geometry takes the stored mesh and leaves its file alone; other
// geometry gets a file of its own.
TEST_F(NavMeshCacheTest, TheSameGeometryLoadsTheStoredMeshInsteadOfBakingAgain) {
  loadScene(floorScene(0));
  ASSERT_EQ(files().size(), 1u);
  const fs::path file = files().front();
  const fs::file_time_type old = fs::file_time_type::clock::now() - std::chrono::hours(24);
  fs::last_write_time(file, old);
  loadScene(floorScene(0));
  EXPECT_TRUE(soldierOnMesh());
  EXPECT_EQ(fs::last_write_time(file), old);
  loadScene(floorScene(50));
  EXPECT_TRUE(soldierOnMesh());
  EXPECT_EQ(files().size(), 2u);
}

// Each change of geometry makes a file; only the newest few are kept, and which they are is the
// point: the files of the last scenes loaded stay, the oldest go.
TEST_F(NavMeshCacheTest, OnlyTheNewestFilesAreKept) {
  std::vector<fs::path> made;  // in the order the scenes were first loaded
  for (size_t i = 0; i < NavMeshCache::kKeptFiles + 3; ++i) {
    const std::vector<fs::path> before = files();
    loadScene(floorScene(30.f * float(i)));
    EXPECT_TRUE(soldierOnMesh());
    for (const fs::path& file : files())
      if (std::find(before.begin(), before.end(), file) == before.end()) made.push_back(file);
    // Write times an hour back and one second apart, so which are newest is plain on any file
    // system, and a file written next is newer than all of them.
    for (size_t k = 0; k < made.size(); ++k)
      if (fs::exists(made[k]))
        fs::last_write_time(made[k],
                            fs::file_time_type::clock::now() - std::chrono::hours(1) + std::chrono::seconds(int(k)));
  }
  ASSERT_EQ(made.size(), NavMeshCache::kKeptFiles + 3);
  std::vector<fs::path> kept = files();
  std::vector<fs::path> newest(made.end() - NavMeshCache::kKeptFiles, made.end());
  std::sort(kept.begin(), kept.end());
  std::sort(newest.begin(), newest.end());
  EXPECT_EQ(kept, newest);
}

// A file cut short, or with a byte changed, is not trusted: the scene bakes and the file is
// written anew.
TEST_F(NavMeshCacheTest, ADamagedFileIsBakedOverAndReplaced) {
  for (const char* damage : {"flip", "cut"}) {
    SCOPED_TRACE(damage);
    loadScene(floorScene(0));
    ASSERT_EQ(files().size(), 1u);
    const fs::path file = files().front();
    std::string bytes;
    {
      std::ifstream in(file, std::ios::binary);
      bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }
    if (std::string(damage) == "flip") bytes[bytes.size() / 2] ^= 0x5a;
    else bytes.resize(bytes.size() / 2);
    std::ofstream(file, std::ios::binary | std::ios::trunc) << bytes;
    const fs::file_time_type old = fs::file_time_type::clock::now() - std::chrono::hours(24);
    fs::last_write_time(file, old);
    loadScene(floorScene(0));
    EXPECT_TRUE(soldierOnMesh());
    EXPECT_NE(fs::last_write_time(file), old);
    fs::remove(file);
  }
}

std::string readBytes(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}
void writeBytes(const fs::path& file, const std::string& bytes) {
  std::ofstream(file, std::ios::binary | std::ios::trunc) << bytes;
}

// Where things stand in a cache file: magic, format, key, polygon count, Detour's mesh
// parameters, tile count, then the first tile's size and bytes.
constexpr size_t kParamsAt = 8 + 4 + 8 + 4;
constexpr size_t kFirstTileSizeAt = kParamsAt + sizeof(dtNavMeshParams) + 4;
constexpr size_t kFirstTileAt = kFirstTileSizeAt + 4;

template <class T>
void poke(std::string& bytes, size_t at, T value) {
  std::memcpy(bytes.data() + at, &value, sizeof value);
}

struct CraftedFile {
  const char* name;
  void (*craft)(std::string& bytes);
};

// Files a hostile or unlucky writer could leave, each with a checksum that fits: none reaches
// Detour, each is named in one warning, and the level loads on a fresh bake that replaces it.
TEST_F(NavMeshCacheTest, CraftedFilesAreRefusedWithOneWarningAndBakedOver) {
  const CraftedFile crafted[] = {
      {"a tile's counts beyond its bytes",
       [](std::string& b) {
         poke(b, kFirstTileAt + offsetof(dtMeshHeader, polyCount), 40000);
         poke(b, kFirstTileAt + offsetof(dtMeshHeader, vertCount), 60000);
       }},
      {"huge mesh parameters",
       [](std::string& b) {
         poke(b, kParamsAt + offsetof(dtNavMeshParams, maxTiles), 0x7fffffff);
         poke(b, kParamsAt + offsetof(dtNavMeshParams, maxPolys), 0x7fffffff);
       }},
      {"a truncated tile",
       [](std::string& b) {
         std::int32_t size = 0;
         std::memcpy(&size, b.data() + kFirstTileSizeAt, sizeof size);
         poke(b, kFirstTileSizeAt, size / 2);
         b.erase(kFirstTileAt + size_t(size / 2), size_t(size - size / 2));
       }},
      {"a foreign magic", [](std::string& b) { b.replace(0, 2, "XX"); }},
      {"a polygon naming a vertex past the tile's",
       [](std::string& b) {
         std::int32_t vertices = 0;
         std::memcpy(&vertices, b.data() + kFirstTileAt + offsetof(dtMeshHeader, vertCount), sizeof vertices);
         const size_t polygons = kFirstTileAt + sizeof(dtMeshHeader) + sizeof(float) * 3 * size_t(vertices);
         poke(b, polygons + offsetof(dtPoly, verts), std::uint16_t(vertices));
       }},
      {"a bounding-volume node escaping the tile",
       [](std::string& b) {
         dtMeshHeader header{};
         std::memcpy(&header, b.data() + kFirstTileAt, sizeof header);
         const size_t tree = kFirstTileAt + sizeof(dtMeshHeader) + 12 * size_t(header.vertCount) +
                             sizeof(dtPoly) * size_t(header.polyCount) + sizeof(dtLink) * size_t(header.maxLinkCount) +
                             sizeof(dtPolyDetail) * size_t(header.detailMeshCount) +
                             12 * size_t(header.detailVertCount) + 4 * size_t(header.detailTriCount);
         poke(b, tree + offsetof(dtBVNode, i), -(header.bvNodeCount + 1));
       }},
      {"a polygon without detail triangles",
       [](std::string& b) {
         dtMeshHeader header{};
         std::memcpy(&header, b.data() + kFirstTileAt, sizeof header);
         const size_t details = kFirstTileAt + sizeof(dtMeshHeader) + 12 * size_t(header.vertCount) +
                                sizeof(dtPoly) * size_t(header.polyCount) +
                                sizeof(dtLink) * size_t(header.maxLinkCount);
         poke(b, details + offsetof(dtPolyDetail, triCount), std::uint8_t(0));
       }},
      {"another agent's climb",
       [](std::string& b) { poke(b, kFirstTileAt + offsetof(dtMeshHeader, walkableClimb), 9.f); }},
  };
  loadScene(floorScene(0));
  ASSERT_EQ(files().size(), 1u);
  const fs::path file = files().front();
  const std::string good = readBytes(file);
  for (const CraftedFile& c : crafted) {
    SCOPED_TRACE(c.name);
    std::string bytes = good;
    c.craft(bytes);
    NavMeshCache::seal(bytes);
    writeBytes(file, bytes);
    log().clear();
    loadScene(floorScene(0));
    EXPECT_TRUE(soldierOnMesh());
    std::vector<LogLine> warnings;
    for (const LogLine& line : log().lines())
      if (line.level == LogLevel::Warning) warnings.push_back(line);
    ASSERT_EQ(warnings.size(), 1u);
    EXPECT_EQ(warnings[0].text.rfind("navigation cache: ignoring " + file.string() + " (", 0), 0u) << warnings[0].text;
    EXPECT_EQ(readBytes(file), good);
  }
}

// A floor and a platform joined only by a ladder link, so the baked tiles carry an off-mesh
// connection.
const char* kLadderScene = R"({"objects": [
    {"name": "Floor", "position": [0, -0.5, 0],
     "components": [{"type": "BoxCollider", "size": [30, 1, 30], "navigationStatic": true}]},
    {"name": "Platform", "position": [0, 2, 8],
     "components": [{"type": "BoxCollider", "size": [6, 4, 6], "navigationStatic": true}]},
    {"name": "Ladder", "position": [0, 4, 6], "components": [{"type": "NavLink", "end": [0, -4, -2.5]}]},
    {"name": "Soldier", "position": [0, 0, -8], "components": [{"type": "NavAgent"}]}]})";

// A mesh with off-mesh connections is what the bake writes, so it passes the checks and is read
// back; a connection naming a polygon past its own is refused.
TEST_F(NavMeshCacheTest, AMeshWithLinksIsReadBackAndABrokenLinkIsRefused) {
  loadScene(kLadderScene);
  ASSERT_EQ(files().size(), 1u);
  const fs::path file = files().front();
  const std::string good = readBytes(file);
  const fs::file_time_type old = fs::file_time_type::clock::now() - std::chrono::hours(24);
  fs::last_write_time(file, old);
  log().clear();
  loadScene(kLadderScene);
  EXPECT_EQ(fs::last_write_time(file), old);
  EXPECT_TRUE(log().lines().empty()) << log().lines()[0].text;

  // The tile holding the ladder's foot: the one with a connection.
  std::string bytes = good;
  std::int32_t tiles = 0;
  std::memcpy(&tiles, bytes.data() + kParamsAt + sizeof(dtNavMeshParams), sizeof tiles);
  size_t at = kFirstTileSizeAt;
  bool broken = false;
  for (std::int32_t t = 0; t < tiles && !broken; ++t) {
    std::int32_t size = 0;
    std::memcpy(&size, bytes.data() + at, sizeof size);
    dtMeshHeader header{};
    std::memcpy(&header, bytes.data() + at + 4, sizeof header);
    if (header.offMeshConCount > 0) {
      const size_t connection = at + 4 + size_t(size) - sizeof(dtOffMeshConnection) * size_t(header.offMeshConCount);
      poke(bytes, connection + offsetof(dtOffMeshConnection, poly), std::uint16_t(header.polyCount + 5));
      broken = true;
    }
    at += 4 + size_t(size);
  }
  ASSERT_TRUE(broken);
  NavMeshCache::seal(bytes);
  writeBytes(file, bytes);
  log().clear();
  loadScene(kLadderScene);
  ASSERT_EQ(log().lines().size(), 1u);
  EXPECT_NE(log().lines()[0].text.find("off-mesh connection 0 is malformed"), std::string::npos)
      << log().lines()[0].text;
  EXPECT_EQ(readBytes(file), good);
}

// A FIFO, a folder or a device in a cached mesh's place is named in one line and passed by; the
// level bakes, and no open blocks on it.
TEST_F(NavMeshCacheTest, SomethingOtherThanAFileInACachedMeshsPlaceIsPassedBy) {
  loadScene(floorScene(0));
  ASSERT_EQ(files().size(), 1u);
  const fs::path file = files().front();
  for (const testing::SpecialFile& c : testing::specialFiles()) {
    SCOPED_TRACE(c.name);
    fs::remove_all(file);
    c.make(file);
    log().clear();
    loadScene(floorScene(0));
    EXPECT_TRUE(soldierOnMesh());
    const auto lines = log().lines();
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_NE(lines[0].text.find(std::string("(") + c.kind + ")"), std::string::npos) << lines[0].text;
  }
}

// Every setting the bake reads names a mesh of its own; a row per reflected setting, so one added
// later must be added here too.
TEST(NavMeshCacheKey, ChangingAnyBakeSettingGivesANewKey) {
  struct Change {
    const char* field;
    void (*apply)(NavBakeSettings& s);
  };
  const Change changes[] = {
      {"cellSize", [](NavBakeSettings& s) { s.cellSize = 0.25f; }},
      {"cellHeight", [](NavBakeSettings& s) { s.cellHeight = 0.1f; }},
      {"agentRadius", [](NavBakeSettings& s) { s.agentRadius = 0.6f; }},
      {"agentHeight", [](NavBakeSettings& s) { s.agentHeight = 1.8f; }},
      {"maxSlope", [](NavBakeSettings& s) { s.maxSlope = 40.f; }},
      {"stepHeight", [](NavBakeSettings& s) { s.stepHeight = 0.5f; }},
      {"maxAgents", [](NavBakeSettings& s) { s.maxAgents = 128; }},
      {"gridOrigin", [](NavBakeSettings& s) { s.gridOrigin.x = 1.f; }},
  };
  const NavBakeInput input{{{0, 0, 0}, {10, 0, 0}, {0, 0, 10}}, {0, 2, 1}, {}};
  const std::uint64_t base = NavMeshCache::key(input, {});
  std::vector<std::string> covered;
  for (const Change& change : changes) {
    NavBakeSettings settings;
    change.apply(settings);
    EXPECT_NE(NavMeshCache::key(input, settings), base) << change.field;
    covered.emplace_back(change.field);
  }
  for (const auto& field : typeInfoOf<NavBakeSettings>().fields())
    EXPECT_NE(std::find(covered.begin(), covered.end(), field->name()), covered.end()) << field->name();
  NavBakeInput moved = input;
  moved.vertices[1].x = 11;
  EXPECT_NE(NavMeshCache::key(moved, {}), base);
  EXPECT_EQ(NavMeshCache::key(input, {}), base);
}

}  // namespace
}  // namespace sl
