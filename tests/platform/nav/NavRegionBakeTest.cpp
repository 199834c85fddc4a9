#include <gtest/gtest.h>

#include <string>

#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/nav/NavAgent.h"
#include "platform/nav/NavMeshBuilder.h"
#include "platform/nav/NavMeshCache.h"
#include "platform/nav/NavRegionBake.h"
#include "platform/nav/NavRegistration.h"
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
         R"(, {"name": "Level1", "active": false, "position": [400, 0, 0], "children": [)" + floorAt("Floor", 0, 0, 30) +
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

// However the regions came in, the file the cache keeps is the whole mesh: the next load of the
// same scene has every level at once, without baking.
TEST_F(NavRegionBakeTest, TheCacheGetsTheWholeMeshOnceEveryTileIsBaked) {
  testing::TempFolder cache;
  NavMeshCache::setFolder(cache.path());
  content_.write("scenes/Levels.json", levelsScene());
  {
    Engine first;
    first.scenes().load("Levels");
    first.step(1.0 / 60.0);
    EXPECT_LT(first.service<NavigationService>().mesh()->polygonCount(), wholePolygons(levelsScene()));
  }  // its bake finishes as it goes
  LogCapture log;
  engine().scenes().load("Levels");
  frames(1);
  EXPECT_EQ(polygons(), wholePolygons(levelsScene()));
  EXPECT_TRUE(log.lines().empty());
}

TEST(NavRegionGrouping, GroupsMeetingInATileAreOneRegionAndEmptyTilesBelongToNone) {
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
  NavBakePlan plan;
  ASSERT_EQ(NavBakePlan::make(input, NavBakeSettings{}, plan), "");
  const NavRegionBake::Grouping grouping = NavRegionBake::group(plan, groups, 4);  // group 3 has no triangles
  ASSERT_EQ(grouping.groups.size(), 2u);
  EXPECT_EQ(grouping.groups[0], (std::vector<int>{0, 1}));
  EXPECT_EQ(grouping.groups[1], (std::vector<int>{2}));
  int tilesWithTriangles = 0;
  for (const auto& triangles : plan.triangles) tilesWithTriangles += !triangles.empty();
  EXPECT_EQ(int(grouping.tiles[0].size() + grouping.tiles[1].size()), tilesWithTriangles);
  EXPECT_LT(grouping.tiles[0].back(), plan.tileCount());
}

// However the regions are asked for and whichever worker bakes a tile, the whole mesh is the
// one a bake of everything at once gives.
TEST(NavRegionBakeOrder, RegionsAskedForInAnyOrderMakeTheWholeBakesMesh) {
  NavBakeInput input;
  std::vector<int> groups;
  for (int level = 0; level < 6; ++level) {
    const float x = 100.0f * float(level);
    test::appendBox(input, {x - 15.0f, -0.5f, -15.0f}, {x + 15.0f, 0.0f, 15.0f});
    for (int i = 0; i < 6; ++i)
      test::appendBox(input, {x - 10.0f + 3.0f * float(i), 0.0f, -2.0f}, {x - 9.0f + 3.0f * float(i), 2.0f, 2.0f});
    groups.resize(input.indices.size() / 3, level);
  }
  NavBakePlan plan;
  ASSERT_EQ(NavBakePlan::make(input, NavBakeSettings{}, plan), "");
  const NavRegionBake::Grouping grouping = NavRegionBake::group(plan, groups, 6);
  ASSERT_EQ(grouping.tiles.size(), 6u);
  NavBakeResult whole = NavMeshBuilder(input, NavBakeSettings{}).bake("whole");
  ASSERT_NE(whole.mesh, nullptr);
  for (int threads : {1, 2, 4}) {
    NavRegionBake bake(plan, grouping.tiles, 0, threads);
    for (int region : {5, 2, 0}) EXPECT_NE(bake.meshOf({region}).mesh, nullptr) << region;
    NavRegionBake::Mesh all = bake.meshOf({0, 1, 2, 3, 4, 5});
    ASSERT_NE(all.mesh, nullptr) << all.problem;
    EXPECT_EQ(all.mesh->polygonCount(), whole.mesh->polygonCount()) << threads;
    EXPECT_EQ(all.mesh->debugGeometry().triangles, whole.mesh->debugGeometry().triangles) << threads;
  }
}

}  // namespace
}  // namespace sl
