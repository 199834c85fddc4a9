/*
 * Loads whole scenes through the engine and checks what the navigation bake made of them: which
 * colliders count, how settings and faults in a scene file surface, and whether agents can then
 * walk. Scenes built from text come in through loadScene; those that must have a file name are
 * written to the content folder and switched to by name, which takes a frame to happen. Results
 * are read back from the navigation service, the agents, the log and the console. Most scenes are
 * variants of one walled floor, so its coordinates recur in the expected numbers.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <glm/geometric.hpp>
#include <sstream>
#include <string>

#include "platform/engine/Console.h"
#include "platform/engine/Content.h"
#include "platform/nav/NavAgent.h"
#include "platform/nav/NavRegistration.h"
#include "platform/nav/NavigationService.h"
#include "platform/physics/Physics.h"
#include "platform/physics/PhysicsRegistration.h"
#include "platform/physics/PhysicsService.h"
#include "testing/ContentFolder.h"
#include "testing/EngineFixture.h"

namespace sl {
namespace {

// How near an agent must end to its goal, in world units, to count as arrived.
constexpr float kArrival = 0.5f;

// A 20 x 20 floor split by a wall from x = -6 to 6 along z = 0, both marked as walkable
// geometry; a crate that is not, and a ruin whose object is inactive. `settings` goes into the
// scene's "settings" object as it stands.
std::string wallScene(const std::string& settings = "{}") {
  // The settings text is spliced in raw, so it must be a complete JSON value. The floor spans -10
  // to 10 on x and z with its top at y = 0. ByTheCrate and ByTheRuin stand at the centres of their
  // boxes, so baking either box by mistake would put a hole under its agent. Stray is 30 past the
  // edge on both axes.
  return R"({"settings": )" + settings + R"(, "objects": [
    {"name": "Floor", "position": [0, -0.5, 0],
     "components": [{"type": "BoxCollider", "size": [20, 1, 20], "navigationStatic": true}]},
    {"name": "Wall", "position": [0, 1.5, 0],
     "components": [{"type": "BoxCollider", "size": [12, 3, 1], "navigationStatic": true}]},
    {"name": "Crate", "position": [5, 1, 5], "components": [{"type": "BoxCollider", "size": [3, 2, 3]}]},
    {"name": "Ruin", "active": false, "position": [-5, 1, 5],
     "components": [{"type": "BoxCollider", "size": [3, 2, 3], "navigationStatic": true}]},
    {"name": "Soldier", "position": [-1, 0, -5], "components": [{"type": "NavAgent"}]},
    {"name": "ByTheCrate", "position": [5, 0, 5], "components": [{"type": "NavAgent"}]},
    {"name": "ByTheRuin", "position": [-5, 0, 5], "components": [{"type": "NavAgent"}]},
    {"name": "Stray", "position": [40, 0, 40], "components": [{"type": "NavAgent"}]}
  ]})";
}

class NavSceneBakeTest : public testing::EngineTest {
protected:
  // Both registrations must come before a test loads a scene, since the scene text names component
  // types such as BoxCollider and NavAgent.
  NavSceneBakeTest() {
    registerPhysicsComponents();
    registerNavigation();
  }

  NavigationService& navigation() { return engine().service<NavigationService>(); }
  // The name must belong to an object in the current scene that has a NavAgent. Each call searches
  // again, so after a scene load it gives the new scene's agent.
  NavAgent& agent(const std::string& name) {
    GameObject* object = engine().findAny(name);
    EXPECT_NE(object, nullptr) << name;
    return *object->getComponent<NavAgent>();
  }
  // Loads a scene file by name, as a scene switch does, and runs the frame that loads it.
  void loadFile(const std::string& name, const std::string& text) {
    // The file name matters to callers: faults are logged against content/scenes/<name>.json,
    // which the tests compare word for word.
    content_.write("scenes/" + name + ".json", text);
    engine().scenes().load(name);
    frames(1);
  }
  // Gives copies of the warning texts in log order, counting from the last clear; lines of other
  // levels are skipped.
  std::vector<std::string> warnings() {
    std::vector<std::string> lines;
    for (const LogLine& line : log().lines()) {
      if (line.level == LogLevel::Warning) lines.push_back(line.text);
    }
    return lines;
  }
  // The next step waits for the loading thread's bake before it starts.
  void waitForPreparation(AsyncSceneLoad& load) {
    // Callers must hold activation back first. The load then rests at 0.9, prepared but not yet
    // switched to; without the hold this frame could go on to activate the scene.
    frames(1);
    ASSERT_FLOAT_EQ(load.progress(), 0.9f);
  }

  // Runs one console line; returns what it printed.
  std::string console(const std::string& line) {
    // The stream is new for each call, so the result holds this line's output alone. A
    // CommandError from a bad line passes through to the caller.
    std::ostringstream out;
    ConsoleContext context{engine(), [this](int n) { frames(n); }, kStep, out};
    Console::execute(context, line);
    return out.str();
  }

  testing::ContentFolder content_;
};

TEST_F(NavSceneBakeTest, SceneLoadBakesTheActiveStaticCollidersAndAgentsWalkOnThem) {
  loadScene(wallScene());
  ASSERT_NE(navigation().mesh(), nullptr);
  EXPECT_TRUE(warnings().empty());
  // Only what is marked, enabled and active was baked: the crate and the ruin leave no hole.
  EXPECT_TRUE(agent("ByTheCrate").isOnNavMesh());
  EXPECT_TRUE(agent("ByTheRuin").isOnNavMesh());

  NavAgent& soldier = agent("Soldier");
  ASSERT_TRUE(soldier.isOnNavMesh());
  const glm::vec3 goal{1.0f, 0.0f, 5.0f};
  ASSERT_TRUE(soldier.setDestination(goal));
  bool throughWall = false;
  // The position is checked after each of the 1200 frames because the end point alone would not
  // show the route. A straight line from (-1, -5) to (1, 5) crosses z = 0 at x = 0, inside the
  // wall, so the soldier has to go round an end, past x = 6 or -6.
  for (int i = 0; i < 20 * 60; ++i) {
    frames(1);
    const glm::vec3 p = soldier.transform().position();
    throughWall = throughWall || (std::abs(p.x) < 6.0f && std::abs(p.z) < 0.5f);
  }
  EXPECT_FALSE(throughWall);
  EXPECT_LT(glm::distance(soldier.transform().position(), goal), kArrival);
}

// A level waits inactive until it is played, far from the others; its floor must be on the mesh
// by then. A floor that is itself inactive, or whose collider is disabled, is not.
TEST_F(NavSceneBakeTest, FloorsUnderAnInactiveParentAreBakedButNotInactiveOrDisabledOnes) {
  // In world space Floor covers z -10 to 10, Hidden 20 to 40 and Switched -40 to -20. The gaps of
  // 10 keep an agent over a floor that was left out from finding a neighbouring one. The agents
  // sit outside the inactive level, so they are active themselves.
  loadScene(R"({"objects": [
    {"name": "Level", "active": false, "position": [400, 0, 0], "children": [
      {"name": "Floor", "position": [0, -0.5, 0],
       "components": [{"type": "BoxCollider", "size": [20, 1, 20], "navigationStatic": true}]},
      {"name": "Hidden", "active": false, "position": [0, -0.5, 30],
       "components": [{"type": "BoxCollider", "size": [20, 1, 20], "navigationStatic": true}]},
      {"name": "Switched", "position": [0, -0.5, -30],
       "components": [{"type": "BoxCollider", "enabled": false, "size": [20, 1, 20], "navigationStatic": true}]}]},
    {"name": "OnFloor", "position": [400, 0, 0], "components": [{"type": "NavAgent"}]},
    {"name": "OnHidden", "position": [400, 0, 30], "components": [{"type": "NavAgent"}]},
    {"name": "OnSwitched", "position": [400, 0, -30], "components": [{"type": "NavAgent"}]}]})");
  EXPECT_TRUE(agent("OnFloor").isOnNavMesh());
  EXPECT_FALSE(agent("OnHidden").isOnNavMesh());
  EXPECT_FALSE(agent("OnSwitched").isOnNavMesh());
}

TEST_F(NavSceneBakeTest, AgentPlacedOffTheMeshSaysSoAndStaysPut) {
  loadScene(wallScene());
  NavAgent& stray = agent("Stray");
  EXPECT_FALSE(stray.isOnNavMesh());
  // A refused destination must leave no path behind, or the agent might set off once it reaches a
  // mesh.
  EXPECT_FALSE(stray.setDestination({1.0f, 0.0f, 5.0f}));
  EXPECT_FALSE(stray.hasPath());
  seconds(1.0);
  // Exact equality is meant: an agent off the mesh is not moved at all, not even settled by a
  // rounding error.
  EXPECT_EQ(stray.transform().position(), glm::vec3(40.0f, 0.0f, 40.0f));
  // Placed onto the floor, it joins.
  EXPECT_TRUE(stray.warp({8.0f, 0.0f, 8.0f}));
  EXPECT_TRUE(stray.isOnNavMesh());
}

TEST_F(NavSceneBakeTest, BakeSettingsComeFromTheSceneFile) {
  loadScene(wallScene(R"({"navigation": {"agentRadius": 2, "cellSize": 0.25, "maxSlope": 30}})"));
  ASSERT_NE(navigation().mesh(), nullptr);
  const NavBakeSettings& settings = navigation().mesh()->settings();
  EXPECT_EQ(settings.agentRadius, 2.0f);
  EXPECT_EQ(settings.cellSize, 0.25f);
  EXPECT_EQ(settings.maxSlope, 30.0f);
  // A field the scene leaves out keeps its default.
  EXPECT_EQ(settings.agentHeight, NavBakeSettings{}.agentHeight);
  // The walkable surface keeps the wider agent's radius from the floor's edge.
  navigation().setDebugDraw(true);
  // The floor's half width of 10 less the radius of 2 leaves 8. The bound is 8.1, where the 0.1 of
  // slack is under half a 0.25 cell.
  for (const glm::vec3& p : navigation().debugGeometry().triangles) {
    EXPECT_LE(std::abs(p.x), 10.0f - 1.9f);
    EXPECT_LE(std::abs(p.z), 10.0f - 1.9f);
  }
}

struct FailedBakeCase {
  const char* name;
  const char* settings;
  bool onlyTheWall;  // the floor is not marked: nothing walkable is left
  // The whole text of the one warning expected, not a part of it.
  const char* line;
};
// GoogleTest finds this by argument-dependent lookup, so it has to stay in the struct's namespace.
// Failures then show the case's name.
void PrintTo(const FailedBakeCase& c, std::ostream* os) { *os << c.name; }

class NavSceneFailedBake : public NavSceneBakeTest, public ::testing::WithParamInterface<FailedBakeCase> {};

TEST_P(NavSceneFailedBake, LogsOneLineAndTheSceneStillLoads) {
  const FailedBakeCase& c = GetParam();
  std::string scene = wallScene(c.settings);
  if (c.onlyTheWall) {
    // Takes the mark off the floor; the wall's size differs, so it keeps its own. The search text
    // must match wallScene letter for letter: if it is not found, replace throws
    // std::out_of_range.
    scene.replace(scene.find(R"("size": [20, 1, 20], "navigationStatic": true)"),
                  std::string(R"("size": [20, 1, 20], "navigationStatic": true)").size(), R"("size": [20, 1, 20])");
  }
  loadFile("Level", scene);
  EXPECT_EQ(engine().scenes().activeSceneName(), "Level");
  EXPECT_EQ(warnings(), std::vector<std::string>{c.line});
  // A value of the right type but out of range costs the scene its mesh, not the load. A field of
  // the wrong type or an unknown one stops the load instead, as a later test shows.
  EXPECT_EQ(navigation().mesh(), nullptr);
  EXPECT_NE(engine().find("Floor"), nullptr);
  EXPECT_FALSE(agent("Soldier").isOnNavMesh());
  frames(10);  // agents without a mesh wait, and nothing more is logged
  EXPECT_EQ(warnings().size(), 1u);
}

// The names become part of the test names, so they may hold only letters, digits and underscores.
// A maxSlope of 90 sits right on the limit, which is itself excluded.
INSTANTIATE_TEST_SUITE_P(
    Cases, NavSceneFailedBake,
    ::testing::Values(FailedBakeCase{"badSetting", R"({"navigation": {"maxSlope": 90}})", false,
                                     "Navigation mesh bake failed for content/scenes/Level.json: maxSlope must be at "
                                     "least 0 and below 90, got 90"},
                      FailedBakeCase{"nothingWalkable", "{}", true,
                                     "Navigation mesh bake for content/scenes/Level.json yielded no polygons"}),
    [](const auto& row) { return std::string(row.param.name); });

TEST_F(NavSceneBakeTest, SceneWithoutStaticCollidersHasNoMeshAndSaysNothing) {
  // A mesh has to exist first, so that finding none after the switch proves the old one was
  // dropped. With nothing marked there is no warning, unlike marked geometry that yields no
  // polygons.
  loadScene(wallScene());
  ASSERT_NE(navigation().mesh(), nullptr);
  loadFile("Menu", R"({"objects": [{"name": "Floor", "components": [{"type": "BoxCollider", "size": [20, 1, 20]}]},
                                   {"name": "Soldier", "components": [{"type": "NavAgent"}]}]})");
  EXPECT_EQ(engine().scenes().activeSceneName(), "Menu");
  EXPECT_EQ(navigation().mesh(), nullptr);
  EXPECT_FALSE(agent("Soldier").isOnNavMesh());
  EXPECT_TRUE(warnings().empty());
}

TEST_F(NavSceneBakeTest, BrokenBakeSettingsStopTheLoadNamingThePlace) {
  struct Case {
    const char* settings;
    const char* message;
  } cases[] = {
      {R"({"navigation": {"cellSize": "fine"}})",
       "content/scenes/Broken.json: /settings/navigation/cellSize: expected a number, got \"fine\""},
      {R"({"navigation": {"cellsize": 0.2}})",
       "content/scenes/Broken.json: /settings/navigation/cellsize: unknown field"},
      {R"({"navigation": [0.3, 0.2]})",
       "content/scenes/Broken.json: /settings/navigation: expected an object of bake settings"},
  };
  // This scene must outlive each failed load below, so finding Here afterwards shows that the
  // running scene was kept.
  loadScene(R"({"objects": [{"name": "Here"}]})");
  for (const Case& c : cases) {
    SCOPED_TRACE(c.settings);
    log().clear();
    loadFile("Broken", wallScene(c.settings));
    ASSERT_EQ(warnings().size(), 1u);
    // rfind with position 0 matches at the start of the text alone, so this is a prefix test and
    // more may follow the message.
    EXPECT_EQ(warnings()[0].rfind(std::string("scene load failed: ") + c.message, 0), 0u) << warnings()[0];
    EXPECT_NE(engine().findAny("Here"), nullptr);
  }
}

TEST_F(NavSceneBakeTest, AsynchronousLoadBakesBeforeActivation) {
  loadScene(R"({"objects": [{"name": "Here"}]})");
  content_.write("scenes/Level.json", wallScene());
  auto load = engine().scenes().loadAsync("Level");
  load->setAllowActivation(false);
  waitForPreparation(*load);
  // The bake is done by now, but its mesh is handed over with the scene at activation, in the
  // frame after the hold is lifted.
  EXPECT_EQ(navigation().mesh(), nullptr);  // the running scene keeps what it had
  load->setAllowActivation(true);
  frames(1);
  ASSERT_TRUE(load->isDone());
  ASSERT_NE(navigation().mesh(), nullptr);
  EXPECT_TRUE(agent("Soldier").isOnNavMesh());
  EXPECT_TRUE(agent("Soldier").setDestination({1.0f, 0.0f, 5.0f}));
}

TEST_F(NavSceneBakeTest, AsynchronousLoadReportsAFailedBakeWhileThePreviousSceneRuns) {
  loadScene(R"({"objects": [{"name": "Here"}]})");
  content_.write("scenes/Level.json", wallScene(R"({"navigation": {"cellHeight": 0}})"));
  auto load = engine().scenes().loadAsync("Level");
  load->setAllowActivation(false);
  waitForPreparation(*load);
  // The failure is logged while activation is still held, and the count at the end shows that
  // activating does not log it again.
  EXPECT_EQ(warnings(), std::vector<std::string>{"Navigation mesh bake failed for content/scenes/Level.json: "
                                                 "cellHeight must be at least 0.01, got 0"});
  EXPECT_NE(engine().findAny("Here"), nullptr);
  load->setAllowActivation(true);
  frames(1);
  EXPECT_TRUE(load->isDone());
  EXPECT_NE(engine().find("Soldier"), nullptr);
  EXPECT_EQ(warnings().size(), 1u);
}

TEST_F(NavSceneBakeTest, DebugViewOfTheMeshFollowsSceneLoads) {
  // Switched on before there is a mesh, so the view has to be filled by the load itself.
  navigation().setDebugDraw(true);
  loadScene(wallScene());
  const NavDebugGeometry& geometry = navigation().debugGeometry();
  ASSERT_FALSE(geometry.triangles.empty());
  ASSERT_FALSE(geometry.outlineEdges.empty());
  // The mesh lies on the floor's top and leaves the wall out.
  for (const glm::vec3& p : geometry.triangles) {
    EXPECT_NEAR(p.y, 0.0f, 0.3f);
    // The box is 0.1 smaller than the wall's half sizes of 6 and 0.5, so a corner lying on the
    // wall's face would not count as inside.
    const bool inWall = std::abs(p.x) < 5.9f && std::abs(p.z) < 0.4f;
    EXPECT_FALSE(inWall) << p.x << ", " << p.z;
  }
  loadFile("Menu", R"({"objects": []})");
  EXPECT_TRUE(navigation().debugGeometry().triangles.empty());
}

TEST_F(NavSceneBakeTest, ConsoleTogglesTheDebugViewsAndShowsAgentState) {
  loadScene(wallScene());
  console("debug-navmesh true");
  EXPECT_FALSE(navigation().debugGeometry().triangles.empty());
  console("debug-colliders true");
  EXPECT_FALSE(engine().service<PhysicsService>().debugGeometry().staticLines.empty());
  console("debug-navmesh false");
  console("debug-colliders false");
  EXPECT_TRUE(navigation().debugGeometry().triangles.empty());
  EXPECT_TRUE(engine().service<PhysicsService>().debugGeometry().staticLines.empty());
  EXPECT_THROW(console("debug-navmesh on"), CommandError);

  agent("Soldier").setDestination({-1.0f, 0.0f, -3.0f});
  agent("Soldier").stop();
  // The soldier stands at z = -5 and the goal is at z = -3. No frame runs in between, so the full
  // 2 remain, and stopping keeps the path.
  EXPECT_NE(console("print Soldier").find(" agent=on-mesh path remaining=2 stopped"), std::string::npos)
      << console("print Soldier");
  EXPECT_NE(console("print Stray").find(" agent=off-mesh"), std::string::npos);
}

TEST_F(NavSceneBakeTest, TheSceneSetsTheCrowdsSizeAndAnAgentLeftOutSaysSoOnce) {
  loadScene(wallScene(R"({"navigation": {"maxAgents": 2}})"));
  // Places go in scene order: Soldier and ByTheCrate take the two, and ByTheRuin is left out.
  // Stray draws no such warning.
  EXPECT_TRUE(agent("Soldier").isOnNavMesh());
  EXPECT_TRUE(agent("ByTheCrate").isOnNavMesh());
  EXPECT_FALSE(agent("ByTheRuin").isOnNavMesh());
  seconds(0.5);
  // Enabling the agent again makes it try to join once more, which must not add a second line.
  agent("ByTheRuin").setEnabled(false);
  agent("ByTheRuin").setEnabled(true);
  const std::vector<std::string> lines = warnings();
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_EQ(lines[0],
            "Navigation crowd is full (2 agents): ByTheRuin stays off the mesh; raise the scene's "
            "settings.navigation.maxAgents");

  loadScene(wallScene(R"({"navigation": {"maxAgents": 3}})"));
  EXPECT_TRUE(agent("ByTheRuin").isOnNavMesh());
}

// A terrain names its height grid; the ground under a ray and under a soldier is the grid's.
TEST_F(NavSceneBakeTest, TerrainFromAHeightGridIsHitByRaysAndWalked) {
  // 5 x 5 points 10 apart: a hill 3 high at the centre, 1.5 on the inner ring, 0 at the border.
  content_.write("assets/Hill.json", R"({"type": "HeightGrid", "columns": 5, "rows": 5, "cellSize": 10,
    "heights": [0, 0, 0, 0, 0,  0, 1.5, 1.5, 1.5, 0,  0, 1.5, 3, 1.5, 0,  0, 1.5, 1.5, 1.5, 0,  0, 0, 0, 0, 0]})");
  loadScene(R"({"objects": [
    {"name": "Ground", "position": [100, 0, 50], "components": [
      {"type": "MeshCollider", "mesh": {"heightGrid": "Hill"}, "navigationStatic": true}]},
    {"name": "OnTop", "position": [100, 3, 50], "components": [{"type": "NavAgent"}]},
    {"name": "Foot", "position": [83, 0.45, 50], "components": [{"type": "NavAgent"}]}]})");
  // The grid is centred on its object, covering x 80 to 120 and z 30 to 70. At (105, 50) the
  // height is halfway between 3 and 1.5, so 2.25. At (119, 31) the answer depends on how the cell
  // is split: 0.15 is a tenth of 1.5 along the diagonal from the inner ring to the border's
  // corner, where the other diagonal would give 0.
  struct Case {
    glm::vec2 xz;
    float height;
  } cases[] = {{{100, 50}, 3.f}, {{105, 50}, 2.25f}, {{110, 60}, 1.5f}, {{119, 31}, 0.15f}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.xz.x);
    auto hit = Physics::raycast({c.xz.x, 20.f, c.xz.y}, {0, -1, 0}, 40.f);
    ASSERT_TRUE(hit);
    EXPECT_NEAR(hit->point.y, c.height, 1e-3f);
  }
  ASSERT_TRUE(agent("OnTop").isOnNavMesh());
  NavAgent& foot = agent("Foot");
  ASSERT_TRUE(foot.isOnNavMesh());
  // Up the slope, beside the one on top (agents keep apart).
  ASSERT_TRUE(foot.setDestination({100.f, 2.1f, 56.f}));
  seconds(20.0);
  const glm::vec3 arrived = foot.transform().position();
  // Ground distance and height are judged apart, so an error in one cannot use up the other's
  // allowance.
  EXPECT_LT(glm::distance(glm::vec2(arrived.x, arrived.z), glm::vec2(100.f, 56.f)), 0.5f);
  EXPECT_NEAR(arrived.y, 2.1f, 0.5f);
}

TEST_F(NavSceneBakeTest, BrokenHeightGridStopsTheLoadNamingTheGridAndTheFault) {
  struct Case {
    const char* grid;
    const char* message;
  } cases[] = {
      {R"({"type": "HeightGrid", "columns": 3, "rows": 3, "heights": [0, 0, 0, 0, 0, 0, 0, 0]})",
       "expected 9 heights (columns x rows), got 8"},
      {R"({"type": "HeightGrid", "columns": 1, "rows": 3, "heights": [0, 0, 0]})", "expected at least 2 columns"},
      {R"({"type": "HeightGrid", "columns": 2, "rows": 2, "cellSize": 0, "heights": [0, 0, 0, 0]})",
       "expected a positive cellSize"},
      {R"({"type": "HeightGrid", "columns": 2, "rows": 2, "heights": [0, "high", 0, 0]})", "heights/1"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.grid);
    // All cases reuse the name Bad, so the caches are emptied to have each one read the file just
    // written.
    Content::clearCaches();
    content_.write("assets/Bad.json", c.grid);
    std::string message;
    try {
      loadScene(R"({"objects": [{"name": "Ground", "components": [
        {"type": "MeshCollider", "mesh": {"heightGrid": "Bad"}, "navigationStatic": true}]}]})");
    } catch (const std::exception& error) {
      message = error.what();
    }
    // If the load did not throw, the message is still empty and both searches fail. The path leads
    // to the field in the scene that names the grid; the second search looks for the fault within
    // the grid, where heights/1 counts from zero and so means the second height.
    EXPECT_NE(message.find("/objects/0/components/0/mesh/heightGrid"), std::string::npos) << message;
    EXPECT_NE(message.find(c.message), std::string::npos) << message;
  }
}

}  // namespace
}  // namespace sl
