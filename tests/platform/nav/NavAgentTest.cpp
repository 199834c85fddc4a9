/*
 * Drives a NavAgent component through a running engine and checks what game code sees: the
 * object's transform, its velocity and whether it has a path. Each test loads one soldier from
 * scene text, has the wall mesh installed, gives orders and then runs frames. Orders and mesh
 * changes are read back at once, while motion needs frames to pass. The tests also pin down who
 * owns the transform: the agent moves it, yet a position written from outside wins over the
 * agent's own.
 */
#include "platform/nav/NavAgent.h"

#include <gtest/gtest.h>

#include <glm/geometric.hpp>

#include <sstream>

#include "platform/engine/Console.h"
#include "platform/engine/Time.h"
#include "platform/nav/NavMeshBuilder.h"
#include "platform/nav/NavRegistration.h"
#include "platform/nav/NavTestLevel.h"
#include "platform/nav/NavigationService.h"
#include "testing/EngineFixture.h"

namespace sl {
namespace {

constexpr float kArrival = 0.5f;

// The wall level of the crowd tests: a 20 x 20 floor split by a wall from x = -6 to 6 along
// z = 0. The mesh is installed by hand, as a scene load would after its bake.
std::shared_ptr<NavMesh> wallLevel() {
  // Baked on the first call and then shared by the tests in this program, since they do not change
  // the mesh. Later calls cost only a pointer copy.
  static const std::shared_ptr<NavMesh> mesh = [] {
    NavBakeInput input;
    test::appendFloor(input, 10.0f);
    test::appendBox(input, {-6.0f, 0.0f, -0.5f}, {6.0f, 3.0f, 0.5f});
    return std::shared_ptr<NavMesh>(NavMeshBuilder(input, NavBakeSettings{}).bake("walls").mesh);
  }();
  return mesh;
}

class NavAgentTest : public testing::EngineTest {
protected:
  // Registration comes before any test body, because the scene text names the NavAgent type and
  // the service is looked up by its class.
  NavAgentTest() { registerNavigation(); }

  NavigationService& navigation() { return engine().service<NavigationService>(); }

  // One soldier south of the wall, loaded from scene text.
  NavAgent& loadSoldier(const std::string& agentFields = "") {
    // The extra fields are pasted straight after the type's value, so a non-empty agentFields has
    // to begin with a comma, as in `, "speed": 6`.
    loadScene(R"({"objects": [{"name": "Soldier", "position": [-1, 0, -5],
                  "components": [{"type": "NavAgent")" +
              agentFields + "}]}]}");
    // The soldier already exists when the mesh arrives, so this also relies on setMesh bringing
    // waiting agents onto it. Tests can give orders without running a frame first.
    navigation().setMesh(wallLevel());
    GameObject* soldier = engine().find("Soldier");
    EXPECT_NE(soldier, nullptr);
    return *soldier->getComponent<NavAgent>();
  }
};

TEST_F(NavAgentTest, SceneFileSetsTheAgentsFields) {
  NavAgent& agent = loadSoldier(
      R"(, "speed": 6, "acceleration": 60, "radius": 0.4, "height": 1.8,
         "angularSpeed": 360, "updateRotation": false)");
  EXPECT_EQ(agent.speed(), 6.0f);
  EXPECT_EQ(agent.acceleration(), 60.0f);
  // 0.4 and 1.8 have no exact float form, so these two are compared with a few units of rounding
  // allowed; the whole numbers around them are compared exactly.
  EXPECT_FLOAT_EQ(agent.radius, 0.4f);
  EXPECT_FLOAT_EQ(agent.height, 1.8f);
  EXPECT_EQ(agent.angularSpeed, 360.0f);
  EXPECT_FALSE(agent.updateRotation);
}

TEST_F(NavAgentTest, TheObjectFollowsTheAgentAroundTheWallAndFacesItsWay) {
  NavAgent& agent = loadSoldier();
  ASSERT_TRUE(agent.isOnNavMesh());
  const glm::vec3 goal{1.0f, 0.0f, 5.0f};
  ASSERT_TRUE(agent.setDestination(goal));
  EXPECT_TRUE(agent.hasPath());

  bool throughWall = false;
  bool facedTheWay = false;
  // The flags are latched with ||, so a single frame inside the wall fails the test, while a
  // single frame facing the right way is enough.
  for (int i = 0; i < 20 * 60; ++i) {
    frames(1);
    const glm::vec3 p = agent.transform().position();
    throughWall = throughWall || (std::abs(p.x) < 6.0f && std::abs(p.z) < 0.5f);
    const glm::vec3 v = agent.velocity();
    // The direction of travel is only judged at a good speed. Normalizing a velocity near zero
    // would give noise or NaN. A dot product above 0.95 means within about 18 degrees.
    if (glm::length(v) > 3.0f) {
      facedTheWay = facedTheWay || glm::dot(agent.transform().forward(), glm::normalize(v)) > 0.95f;
    }
  }
  EXPECT_FALSE(throughWall);
  EXPECT_TRUE(facedTheWay);
  EXPECT_LT(glm::distance(agent.transform().position(), goal), kArrival);
  EXPECT_LT(agent.remainingDistance(), kArrival);
}

// The soldiers turn themselves toward their targets; their agent must only carry them.
TEST_F(NavAgentTest, AnAgentThatMustNotTurnMovesWithoutChangingItsRotation) {
  NavAgent& agent = loadSoldier(R"(, "updateRotation": false)");
  const glm::quat facing = agent.transform().rotation();
  const glm::vec3 start = agent.transform().position();
  ASSERT_TRUE(agent.setDestination({8.0f, 0.0f, -5.0f}));  // east, across its forward
  seconds(2.0);
  EXPECT_GT(glm::distance(agent.transform().position(), start), 1.0f);
  // Compared exactly: with updateRotation off the agent must leave the rotation alone, not write
  // back a nearly equal one.
  EXPECT_EQ(agent.transform().rotation(), facing);
}

TEST_F(NavAgentTest, DisablingTheObjectTakesTheAgentOutOfTheCrowd) {
  NavAgent& agent = loadSoldier();
  ASSERT_TRUE(agent.setDestination({8.0f, 0.0f, -5.0f}));
  seconds(0.5);
  GameObject& soldier = agent.gameObject();
  soldier.setActive(false);
  // No frame runs between setActive and these checks, so leaving the crowd has to happen inside
  // the call. The path goes with it, and new orders are refused.
  EXPECT_FALSE(agent.isOnNavMesh());
  EXPECT_FALSE(agent.hasPath());
  EXPECT_FALSE(agent.setDestination({8.0f, 0.0f, -5.0f}));

  // Moved while out of the crowd, it comes back where it now stands.
  soldier.transform().setPosition({3.0f, 0.0f, 6.0f});
  // Time passes while the object is inactive, and its position must stay exactly as written. After
  // it rejoins, 0.2 units are allowed for settling on the mesh.
  seconds(0.5);
  EXPECT_EQ(soldier.transform().position(), glm::vec3(3.0f, 0.0f, 6.0f));
  soldier.setActive(true);
  EXPECT_TRUE(agent.isOnNavMesh());
  // The old destination is not taken up again, so game code has to order the agent anew after
  // enabling it.
  EXPECT_FALSE(agent.hasPath());
  seconds(0.5);
  EXPECT_LT(glm::distance(soldier.transform().position(), glm::vec3(3.0f, 0.0f, 6.0f)), 0.2f);
}

TEST_F(NavAgentTest, DisablingTheComponentTakesTheAgentOutOfTheCrowd) {
  NavAgent& agent = loadSoldier();
  agent.setEnabled(false);
  EXPECT_FALSE(agent.isOnNavMesh());
  agent.setEnabled(true);
  EXPECT_TRUE(agent.isOnNavMesh());
}

TEST_F(NavAgentTest, MovingTheObjectByHandTeleportsTheAgentOnItsWay) {
  NavAgent& agent = loadSoldier();
  const glm::vec3 goal{8.0f, 0.0f, 5.0f};
  ASSERT_TRUE(agent.setDestination(goal));
  seconds(0.5);
  // Only the transform is written; the agent is not told. It has to notice the change on the next
  // frame, or it would put the soldier back near z = -5. The destination survives, so it then
  // walks the 8 units left to x = 8.
  agent.transform().setPosition({0.0f, 0.0f, 5.0f});  // as a spawner places a soldier
  frames(1);
  EXPECT_LT(glm::distance(agent.transform().position(), glm::vec3(0.0f, 0.0f, 5.0f)), 0.2f);
  seconds(5.0);
  EXPECT_LT(glm::distance(agent.transform().position(), goal), kArrival);
}

TEST_F(NavAgentTest, OrdersAndFieldsWrittenByGameCodeTakeEffect) {
  NavAgent& agent = loadSoldier();
  ASSERT_TRUE(agent.setDestination({8.0f, 0.0f, -5.0f}));
  seconds(1.0);

  // Stopping keeps the path. The held position is read one frame later, once the stop has reached
  // the crowd, and must then not drift at all.
  agent.stop();
  frames(1);
  const glm::vec3 held = agent.transform().position();
  seconds(1.0);
  EXPECT_EQ(agent.transform().position(), held);
  EXPECT_TRUE(agent.isStopped());
  EXPECT_TRUE(agent.hasPath());

  // Speed goes to 0 before the release, so the agent is free to move but has no speed to do it
  // with. That separates a zero speed from a stop.
  agent.setSpeed(0.0f);
  agent.release();
  seconds(1.0);
  EXPECT_EQ(agent.transform().position(), held);
  EXPECT_TRUE(agent.hasPath());

  agent.setSpeed(6.0f);
  agent.setAcceleration(60.0f);
  // At 60 units per second squared, 6 units per second is reached in 0.1 s, so 0.2 s is enough,
  // and the speed limit has to hold it there.
  seconds(0.2);
  EXPECT_NEAR(glm::length(agent.velocity()), 6.0f, 0.1f);
}

TEST_F(NavAgentTest, SpeedSetByTheConsoleReachesTheCrowd) {
  NavAgent& agent = loadSoldier();
  ASSERT_TRUE(agent.setDestination({8.0f, 0.0f, -5.0f}));
  std::ostringstream out;
  ConsoleContext console{engine(), [this](int n) { frames(n); }, kStep, out};
  // The high acceleration makes speed changes almost instant: 1.5 / 60 = 0.025 s. The velocity
  // read later then shows the speed limit and not a ramp.
  Console::execute(console, "set Soldier NavAgent acceleration 60");
  Console::execute(console, "set Soldier NavAgent speed 1.5");
  seconds(0.5);
  EXPECT_NEAR(glm::length(agent.velocity()), 1.5f, 0.05f);
  Console::execute(console, "set Soldier NavAgent speed 0");
  seconds(0.2);
  EXPECT_NEAR(glm::length(agent.velocity()), 0.0f, 0.05f);
}

// The agent writes the transform every frame; only what someone else did to it since counts.
TEST_F(NavAgentTest, TurningTheObjectByHandDoesNotTeleportTheAgent) {
  NavAgent& agent = loadSoldier();
  agent.updateRotation = false;
  ASSERT_TRUE(agent.setDestination({8.0f, 0.0f, -5.0f}));
  seconds(0.5);
  const float speed = glm::length(agent.velocity());
  // The agent has to be moving here, or an unchanged speed after the turn would prove nothing.
  ASSERT_GT(speed, 1.0f);
  agent.transform().setEulerAngles({0.0f, 90.0f, 0.0f});  // a turn routine facing a target
  frames(1);
  EXPECT_NEAR(glm::length(agent.velocity()), speed, 0.5f) << "a warp would have stopped it";
}

TEST_F(NavAgentTest, AgentsHoldStillWhileTimeIsFrozen) {
  NavAgent& agent = loadSoldier();
  ASSERT_TRUE(agent.setDestination({8.0f, 0.0f, -5.0f}));
  seconds(0.5);
  Time::setTimeScale(0.0f);
  const glm::vec3 before = agent.transform().position();
  seconds(1.0);
  EXPECT_EQ(agent.transform().position(), before);
  // The scale is set through a static call and not on this fixture's objects, so it is put back to
  // 1. The soldier then has to carry on without a new order.
  Time::setTimeScale(1.0f);
  seconds(0.5);
  EXPECT_GT(glm::distance(agent.transform().position(), before), 1.0f);
}

TEST_F(NavAgentTest, AgentsMoveToANewMeshAndOffAMissingOne) {
  NavAgent& agent = loadSoldier();
  ASSERT_TRUE(agent.isOnNavMesh());
  navigation().setMesh(nullptr);
  EXPECT_FALSE(agent.isOnNavMesh());
  EXPECT_FALSE(agent.setDestination({8.0f, 0.0f, -5.0f}));
  // Frames run with no mesh installed, so the agent must get through updates outside any crowd
  // before a new mesh takes it in.
  frames(2);
  navigation().setMesh(wallLevel());
  EXPECT_TRUE(agent.isOnNavMesh());
  EXPECT_TRUE(agent.setDestination({8.0f, 0.0f, -5.0f}));
}

TEST_F(NavAgentTest, StoppedAgentStaysStoppedWhenItJoinsAgain) {
  NavAgent& agent = loadSoldier();
  agent.stop();
  agent.setEnabled(false);
  agent.setEnabled(true);
  // Neither rejoining nor a new destination lifts the stop; only release() does. Without this, a
  // held soldier would walk off after being disabled and enabled.
  ASSERT_TRUE(agent.setDestination({8.0f, 0.0f, -5.0f}));
  const glm::vec3 before = agent.transform().position();
  seconds(1.0);
  EXPECT_LT(glm::distance(agent.transform().position(), before), 0.2f);
  agent.release();
  seconds(1.0);
  EXPECT_GT(glm::distance(agent.transform().position(), before), 1.0f);
}

TEST_F(NavAgentTest, DebugDrawHoldsTheMeshOnlyWhileOn) {
  loadSoldier();
  EXPECT_TRUE(navigation().debugGeometry().triangles.empty());
  navigation().setDebugDraw(true);
  EXPECT_FALSE(navigation().debugGeometry().triangles.empty());
  EXPECT_FALSE(navigation().debugGeometry().outlineEdges.empty());
  // Debug drawing is still on here, so the geometry has to follow the mesh and empty with it. The
  // last check covers the other order: a mesh installed while drawing is off adds nothing.
  navigation().setMesh(nullptr);
  EXPECT_TRUE(navigation().debugGeometry().triangles.empty());
  navigation().setDebugDraw(false);
  navigation().setMesh(wallLevel());
  EXPECT_TRUE(navigation().debugGeometry().triangles.empty());
}

}  // namespace
}  // namespace sl
