#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "platform/nav/NavAgent.h"
#include "platform/nav/NavMeshCache.h"
#include "platform/nav/NavRegistration.h"
#include "platform/nav/NavigationService.h"
#include "platform/physics/PhysicsRegistration.h"
#include "testing/EngineFixture.h"

namespace sl {
namespace {

namespace fs = std::filesystem;

std::string floorScene(float x) {
  return R"({"objects": [
    {"name": "Floor", "position": [)" + std::to_string(x) + R"(, -0.5, 0],
     "components": [{"type": "BoxCollider", "size": [20, 1, 20], "navigationStatic": true}]},
    {"name": "Soldier", "position": [)" + std::to_string(x) + R"(, 0, 0], "components": [{"type": "NavAgent"}]}]})";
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

// Each change of geometry makes a file; only the newest few are kept.
TEST_F(NavMeshCacheTest, OnlyTheNewestFilesAreKept) {
  for (size_t i = 0; i < NavMeshCache::kKeptFiles + 3; ++i) {
    loadScene(floorScene(30.f * float(i)));
    EXPECT_TRUE(soldierOnMesh());
    // Write times one second apart, so which are newest is plain on any file system.
    for (const fs::path& file : files())
      if (fs::last_write_time(file) > fs::file_time_type::clock::now() - std::chrono::seconds(10))
        fs::last_write_time(file, fs::file_time_type::clock::now() - std::chrono::hours(1) + std::chrono::seconds(int(i)));
  }
  EXPECT_EQ(files().size(), NavMeshCache::kKeptFiles);
  // The newest is still there: loading its scene again reads it rather than writing it anew.
  fs::path newest;
  for (const fs::path& file : files())
    if (newest.empty() || fs::last_write_time(file) > fs::last_write_time(newest)) newest = file;
  const fs::file_time_type stamp = fs::last_write_time(newest);
  loadScene(floorScene(30.f * float(NavMeshCache::kKeptFiles + 2)));
  EXPECT_EQ(fs::last_write_time(newest), stamp);
  EXPECT_EQ(files().size(), NavMeshCache::kKeptFiles);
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

}  // namespace
}  // namespace sl
