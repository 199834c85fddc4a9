#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <filesystem>
#include <string>
#include <tuple>
#include <vector>

#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/UsableCpus.h"
#include "platform/nav/NavAgent.h"
#include "platform/nav/NavMeshBuilder.h"
#include "platform/nav/NavMeshCache.h"
#include "platform/nav/NavRegionBake.h"
#include "platform/nav/NavRegistration.h"
#include "platform/nav/NavSceneBaker.h"
#include "platform/nav/NavTestLevel.h"
#include "platform/nav/NavigationService.h"
#include "platform/physics/PhysicsRegistration.h"
#include "testing/ContentFolder.h"
#include "testing/EngineFixture.h"

namespace sl {
namespace {

std::string floorAt(const std::string& name, float x, float z, float size) {
  return R"({"name": ")" + name + R"(", "position": [)" + std::to_string(x) + ", -0.5, " + std::to_string(z) +
         R"(], "components": [{"type": "BoxCollider", "size": [)" + std::to_string(size) + ", 1, " +
         std::to_string(size) + R"(], "navigationStatic": true}]})";
}

// A floor needed at once, and two levels waiting inactive 400 and 800 units away; `extra` is
// more objects at the top level.
std::string levelsScene(const std::string& extra = "") {
  return R"({"objects": [)" + floorAt("Start", 0, 0, 20) +
         R"(, {"name": "Level1", "active": false, "position": [400, 0, 0], "children": [)" +
         floorAt("Floor", 0, 0, 30) +
         R"(]}, {"name": "Level2", "active": false, "position": [800, 0, 0], "children": [)" +
         floorAt("Floor", 0, 0, 40) + "]}" + extra + "]}";
}

class NavRegionBakeTest : public testing::EngineTest {
protected:
  NavRegionBakeTest() {
    registerPhysicsComponents();
    registerNavigation();
  }
  ~NavRegionBakeTest() override { NavMeshCache::setFolder(std::nullopt); }

  NavigationService& navigation() { return engine().service<NavigationService>(); }
  int polygons() { return navigation().mesh() ? navigation().mesh()->polygonCount() : 0; }
  // The polygons of the same scene with every level active: the whole bake.
  int wholePolygons(const std::string& scene) {
    std::string active = scene;
    for (size_t at; (at = active.find(R"("active": false)")) != std::string::npos;)
      active.replace(at, 15, R"("active": true)");
    Engine other;
    other.scenes().loadFromJson("Whole", Json::parse(active));
    const NavMesh* mesh = other.service<NavigationService>().mesh();
    return mesh ? mesh->polygonCount() : 0;
  }

  testing::ContentFolder content_;
};

TEST_F(NavRegionBakeTest, ALevelWaitingInactiveJoinsTheMeshInTheFrameItIsActivated) {
  loadScene(levelsScene());
  const int startOnly = polygons();
  ASSERT_GT(startOnly, 0);
  engine().findAny("Level2")->setActive(true);
  frames(1);
  const int withLevel2 = polygons();
  EXPECT_GT(withLevel2, startOnly);
  engine().findAny("Level1")->setActive(true);
  frames(1);
  EXPECT_GT(polygons(), withLevel2);
  EXPECT_EQ(polygons(), wholePolygons(levelsScene()));
}

// An agent standing over a waiting level pulls it in; one between the levels pulls in nothing.
TEST_F(NavRegionBakeTest, AnAgentJoiningOverAWaitingLevelBringsThatLevelOnly) {
  loadScene(levelsScene(R"(, {"name": "Between", "position": [600, 0, 0], "components": [{"type": "NavAgent"}]})"));
  const int startOnly = polygons();
  frames(1);
  EXPECT_EQ(polygons(), startOnly);
  GameObject* soldier = engine().createObject("Soldier");
  soldier->transform().setPosition({810, 0, 10});
  soldier->addComponent<NavAgent>();
  EXPECT_TRUE(soldier->getComponent<NavAgent>()->isOnNavMesh());
  EXPECT_GT(polygons(), startOnly);
  EXPECT_LT(polygons(), wholePolygons(levelsScene()));
}

// A tile bakes from every triangle that touches it, so a level sharing a tile with what is
// needed at once is baked at once with it.
TEST_F(NavRegionBakeTest, ALevelSharingATileWithTheStartIsBakedWithIt) {
  const std::string scene = levelsScene("," + floorAt("NextToLevel1", 400, 20, 4));
  loadScene(scene);
  Engine levelsApart;
  levelsApart.scenes().loadFromJson("Apart", Json::parse(levelsScene("," + floorAt("FarFromAll", 400, 200, 4))));
  EXPECT_GT(polygons(), levelsApart.service<NavigationService>().mesh()->polygonCount());
}

std::vector<std::string> cacheFiles(const std::filesystem::path& folder) {
  std::vector<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(folder))
    names.push_back(entry.path().filename().string());
  std::sort(names.begin(), names.end());
  return names;
}

// Each region is kept in a file of its own, keyed by its own geometry: the next load bakes
// nothing, and a change to one level gives that level a new file and leaves the others' files.
TEST_F(NavRegionBakeTest, EachRegionIsCachedOnItsOwnAndAChangedLevelIsTheOnlyOneBakedAgain) {
  const int whole = wholePolygons(levelsScene());
  testing::TempFolder cache;
  NavMeshCache::setFolder(cache.path());
  content_.write("scenes/Levels.json", levelsScene());
  {
    Engine first;
    first.scenes().load("Levels");
    first.step(1.0 / 60.0);
  }  // its bake finishes as it goes
  const std::vector<std::string> files = cacheFiles(cache.path());
  ASSERT_EQ(files.size(), 3u);  // the start and each level
  LogCapture log;
  engine().scenes().load("Levels");
  frames(1);
  engine().findAny("Level1")->setActive(true);
  engine().findAny("Level2")->setActive(true);
  frames(1);
  EXPECT_EQ(polygons(), whole);
  EXPECT_TRUE(log.lines().empty());
  EXPECT_EQ(cacheFiles(cache.path()), files);

  std::string changed = levelsScene();
  changed.replace(changed.rfind("40"), 2, "36");  // Level2's floor
  content_.write("scenes/Levels.json", changed);
  {
    Engine second;
    second.scenes().load("Levels");
    second.step(1.0 / 60.0);
  }
  std::vector<std::string> after = cacheFiles(cache.path());
  ASSERT_EQ(after.size(), 4u);
  for (const std::string& kept : files) EXPECT_TRUE(std::count(after.begin(), after.end(), kept)) << kept;
}

// A run of the campaign report plays one level on its share of the CPUs: with the background
// off, what nobody asked for is never baked (no file for it), and no more threads than asked
// for, nor than the process may use, bake.
TEST_F(NavRegionBakeTest, WithoutTheBackgroundOnlyTheRegionsAskedForAreBakedOnTheThreadsAllowed) {
  testing::TempFolder cache;
  NavMeshCache::setFolder(cache.path());
  content_.write("scenes/Levels.json", levelsScene());
  NavSceneBaker::setBakeLimits(1000, false);
  EXPECT_EQ(NavSceneBaker::bakeLimits(), std::make_pair(usableCpuCount(), false));
  NavSceneBaker::setBakeLimits(1, false);
  {
    Engine run;
    run.scenes().load("Levels");
    run.step(1.0 / 60.0);
    run.findAny("Level2")->setActive(true);
    run.step(1.0 / 60.0);
    ASSERT_NE(run.service<NavigationService>().mesh(), nullptr);
  }
  NavSceneBaker::setBakeLimits(0, true);
  EXPECT_EQ(cacheFiles(cache.path()).size(), 2u);  // the start and Level2, not Level1
}

TEST(NavRegionGrouping, GroupsMeetingInATileAreOneRegionAndAGroupWithoutTrianglesIsInNone) {
  NavBakeInput input;
  test::appendFloor(input, 5.0f);  // group 0, around the origin
  const size_t firstTriangles = input.indices.size() / 3;
  test::appendBox(input, {3.0f, 0.0f, 3.0f}, {4.0f, 1.0f, 4.0f});  // group 1, in group 0's tile
  const size_t secondTriangles = input.indices.size() / 3;
  test::appendBox(input, {200.0f, 0.0f, 0.0f}, {210.0f, 1.0f, 10.0f});  // group 2, far away
  std::vector<int> groups(input.indices.size() / 3, 2);
  std::fill(groups.begin(), groups.begin() + static_cast<std::ptrdiff_t>(firstTriangles), 0);
  std::fill(groups.begin() + static_cast<std::ptrdiff_t>(firstTriangles),
            groups.begin() + static_cast<std::ptrdiff_t>(secondTriangles), 1);
  const NavBakeSettings settings;
  const NavRegionBake::Grouping grouping = NavRegionBake::group(input, groups, 4, settings);  // group 3 is empty
  ASSERT_EQ(grouping.groups.size(), 2u);
  EXPECT_EQ(grouping.groups[0], (std::vector<int>{0, 1}));
  EXPECT_EQ(grouping.groups[1], (std::vector<int>{2}));
  // Bounds are whole tiles of the world's grid around the geometry.
  const float tile = NavBakePlan::kTileSizeCells * settings.cellSize;
  EXPECT_FLOAT_EQ(grouping.bounds[1].first.x, std::floor(200.0f / tile) * tile);
  EXPECT_FLOAT_EQ(grouping.bounds[1].second.x, (std::floor(210.0f / tile) + 1.0f) * tile);
  EXPECT_EQ(
      NavRegionBake::regionInput(input, groups, grouping.groups[1], grouping.bounds[1].first, grouping.bounds[1].second)
          .indices.size(),
      input.indices.size() - secondTriangles * 3);
}

std::vector<glm::vec3> sortedTriangles(const NavMesh& mesh) {
  std::vector<glm::vec3> corners = mesh.debugGeometry().triangles;
  std::vector<std::array<float, 9>> triangles;
  for (size_t i = 0; i + 2 < corners.size(); i += 3)
    triangles.push_back({corners[i].x, corners[i].y, corners[i].z, corners[i + 1].x, corners[i + 1].y, corners[i + 1].z,
                         corners[i + 2].x, corners[i + 2].y, corners[i + 2].z});
  std::sort(triangles.begin(), triangles.end());
  std::vector<glm::vec3> sorted;
  for (const auto& t : triangles)
    for (size_t k = 0; k < 9; k += 3) sorted.push_back({t[k], t[k + 1], t[k + 2]});
  return sorted;
}

// However the regions are asked for and whichever worker bakes a tile, each region is what a
// bake of its geometry alone gives, and all of them joined are the bake of everything at once
// (the tiles lie on the world's grid, whatever else was baked with them).
TEST(NavRegionBakeOrder, RegionsAskedForInAnyOrderJoinToTheWholeBakesMesh) {
  NavBakeInput input;
  std::vector<int> groups;
  for (int level = 0; level < 6; ++level) {
    const float x = 100.0f * float(level);
    test::appendBox(input, {x - 15.0f, -0.5f, -15.0f}, {x + 15.0f, 0.0f, 15.0f});
    for (int i = 0; i < 6; ++i)
      test::appendBox(input, {x - 10.0f + 3.0f * float(i), 0.0f, -2.0f}, {x - 9.0f + 3.0f * float(i), 2.0f, 2.0f});
    groups.resize(input.indices.size() / 3, level);
  }
  const NavBakeSettings settings;
  const NavRegionBake::Grouping grouping = NavRegionBake::group(input, groups, 6, settings);
  ASSERT_EQ(grouping.groups.size(), 6u);
  auto regions = [&] {
    std::vector<NavRegionBake::Region> list(6);
    for (size_t r = 0; r < list.size(); ++r) {
      std::tie(list[r].min, list[r].max) = grouping.bounds[r];
      list[r].plan.emplace();
      EXPECT_EQ(
          NavBakePlan::make(NavRegionBake::regionInput(input, groups, grouping.groups[r], list[r].min, list[r].max),
                            settings, *list[r].plan),
          "");
    }
    return list;
  };
  NavBakeResult whole = NavMeshBuilder(input, settings).bake("whole");
  ASSERT_NE(whole.mesh, nullptr);
  NavBakeInput alone;
  test::appendBox(alone, {185.0f, -0.5f, -15.0f}, {215.0f, 0.0f, 15.0f});
  for (int i = 0; i < 6; ++i)
    test::appendBox(alone, {190.0f + 3.0f * float(i), 0.0f, -2.0f}, {191.0f + 3.0f * float(i), 2.0f, 2.0f});
  NavBakeResult level2 = NavMeshBuilder(alone, settings).bake("level 2 alone");
  ASSERT_NE(level2.mesh, nullptr);
  for (int threads : {1, 2, 4}) {
    NavRegionBake bake(regions(), threads);
    for (int region : {5, 2, 0}) EXPECT_NE(bake.meshOf({region}).mesh, nullptr) << region;
    EXPECT_EQ(sortedTriangles(*bake.meshOf({2}).mesh), sortedTriangles(*level2.mesh)) << threads;
    NavRegionBake::Mesh all = bake.meshOf({0, 1, 2, 3, 4, 5});
    ASSERT_NE(all.mesh, nullptr) << all.problem;
    EXPECT_EQ(all.mesh->polygonCount(), whole.mesh->polygonCount()) << threads;
    EXPECT_EQ(sortedTriangles(*all.mesh), sortedTriangles(*whole.mesh)) << threads;
  }
}

}  // namespace
}  // namespace sl
