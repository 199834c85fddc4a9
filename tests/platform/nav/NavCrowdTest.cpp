/*
 * Exercises the crowd directly, without engine, scene or component: agents are integer handles,
 * and the tests step time themselves. The wall mesh is baked once for the suite, and each test
 * gets a fresh crowd on it. A typical test adds an agent, sets a destination, runs updates and
 * reads back position, velocity and path. Others cover what happens off the mesh, in a full crowd
 * and with a zero time step.
 */
#include "platform/nav/NavCrowd.h"

#include <gtest/gtest.h>

#include <glm/geometric.hpp>

#include "platform/engine/Log.h"
#include "platform/nav/NavMeshBuilder.h"
#include "platform/nav/NavTestLevel.h"

namespace sl {
namespace {

constexpr float kStep = 1.0f / 60.0f;
constexpr float kArrival = 0.5f;

// A 20 x 20 floor split by a wall from x = -6 to 6 along z = 0, passable at both ends.
class NavCrowdTest : public testing::Test {
protected:
  // Baking is the slow part, so it is done once. release() hands the mesh to a raw static pointer,
  // which TearDownTestSuite deletes after the last test's crowd is gone.
  static void SetUpTestSuite() {
    NavBakeInput input;
    test::appendFloor(input, 10.0f);
    test::appendBox(input, {-6.0f, 0.0f, -0.5f}, {6.0f, 3.0f, 0.5f});
    mesh_ = NavMeshBuilder(input, NavBakeSettings{}).bake("wall level").mesh.release();
  }
  static void TearDownTestSuite() { delete mesh_; }

  void SetUp() override {
    ASSERT_NE(mesh_, nullptr);
    // Room for 16 agents, more than any test here adds. The mesh is passed by reference and
    // outlives the crowd.
    crowd = NavCrowd::create(*mesh_, 16);
    ASSERT_NE(crowd, nullptr);
  }

  // Steps until the summed time reaches `seconds`. The sum is a float, so rounding can add a step;
  // expectations on distance and speed need some slack.
  void run(float seconds) {
    for (float t = 0; t < seconds; t += kStep) crowd->update(kStep);
  }

  // Tests the wall's footprint and ignores height. The bounds are strict, so a point exactly on a
  // face counts as outside.
  static bool insideWall(glm::vec3 p) { return std::abs(p.x) < 6.0f && std::abs(p.z) < 0.5f; }

  static inline NavMesh* mesh_ = nullptr;
  std::unique_ptr<NavCrowd> crowd;
};

TEST_F(NavCrowdTest, AgentRoutesAroundTheWallToWithinArrivalDistance) {
  const glm::vec3 goal{1.0f, 0.0f, 5.0f};
  const int agent = crowd->addAgent({-1.0f, 0.0f, -5.0f}, NavAgentParams{});
  ASSERT_TRUE(crowd->isOnMesh(agent));
  ASSERT_TRUE(crowd->setDestination(agent, goal));
  EXPECT_TRUE(crowd->hasPath(agent));

  float widest = 0.0f;
  bool enteredWall = false;
  for (float t = 0; t < 20.0f; t += kStep) {
    crowd->update(kStep);
    const glm::vec3 p = crowd->position(agent);
    // The largest sideways distance shows which way the agent went: passing 6 means it rounded an
    // end of the wall.
    widest = std::max(widest, std::abs(p.x));
    enteredWall = enteredWall || insideWall(p);
  }
  EXPECT_FALSE(enteredWall);
  EXPECT_GT(widest, 6.0f);  // went round an end of the wall
  EXPECT_LT(glm::distance(crowd->position(agent), goal), kArrival);
  EXPECT_LT(crowd->remainingDistance(agent), kArrival);
  // Arriving does not clear the path, so callers have to judge arrival by remainingDistance.
  EXPECT_TRUE(crowd->hasPath(agent));
}

TEST_F(NavCrowdTest, RemainingDistanceFollowsThePathNotTheStraightLine) {
  const glm::vec3 start{0.0f, 0.0f, -5.0f};
  const glm::vec3 goal{0.0f, 0.0f, 5.0f};
  const int agent = crowd->addAgent(start, NavAgentParams{});
  EXPECT_EQ(crowd->remainingDistance(agent), 0.0f);
  ASSERT_TRUE(crowd->setDestination(agent, goal));
  // Before the first update there is no route yet, and the straight line stands in: from z = -5 to
  // z = 5 is 10.
  EXPECT_NEAR(crowd->remainingDistance(agent), 10.0f, 0.3f);  // still planning
  crowd->update(kStep);
  const float around = crowd->remainingDistance(agent);
  // From (0, -5) to the wall's corner at (6, -0.5) is 7.5 units, then 1 along its end and 7.5
  // back, so about 16. The bound of 14 is well above the straight 10.
  EXPECT_GT(around, 2.0f * 7.0f);  // out to an end of the wall and back
  run(1.0f);
  EXPECT_LT(crowd->remainingDistance(agent), around - 2.0f);
}

TEST_F(NavCrowdTest, PlacementDecidesWhetherAnAgentIsOnTheMesh) {
  struct Case {
    const char* where;
    glm::vec3 position;
    bool onMesh;
  };
  // The floor ends at 10, so x = 11 is one unit past it. The wall's face is at z = 0.5, so z = 0.6
  // lies outside the wall but in the strip the mesh leaves free, and the agent is still accepted.
  const Case cases[] = {
      {"open floor", {3.0f, 0.0f, 4.0f}, true},
      {"against the wall, in the margin the mesh keeps", {2.0f, 0.0f, 0.6f}, true},
      {"a body's height above the floor", {3.0f, 1.0f, 4.0f}, true},
      {"beside the floor's edge", {11.0f, 0.0f, 0.0f}, false},
      {"far off the floor", {40.0f, 0.0f, 40.0f}, false},
      {"high above the floor", {3.0f, 6.0f, 4.0f}, false},
      {"inside the wall", {0.0f, 0.0f, 0.0f}, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.where);
    const int agent = crowd->addAgent(c.position, NavAgentParams{});
    EXPECT_EQ(crowd->isOnMesh(agent), c.onMesh);
    if (!c.onMesh) {
      EXPECT_FALSE(crowd->setDestination(agent, {-3.0f, 0.0f, -4.0f}));
      EXPECT_FALSE(crowd->hasPath(agent));
      run(0.5f);
      // An agent off the mesh keeps exactly the position it was given, and updates do not pull it
      // onto the mesh later.
      EXPECT_EQ(crowd->position(agent), c.position);
      EXPECT_FALSE(crowd->isOnMesh(agent));
    }
    // Each agent leaves before the next case, so no case is crowded by an earlier one.
    crowd->removeAgent(agent);
  }
}

TEST_F(NavCrowdTest, StoppingHoldsTheAgentAndReleasingResumesIt) {
  const glm::vec3 goal{8.0f, 0.0f, -5.0f};
  const int agent = crowd->addAgent({-8.0f, 0.0f, -5.0f}, NavAgentParams{});
  ASSERT_TRUE(crowd->setDestination(agent, goal));
  run(1.0f);
  ASSERT_GT(glm::length(crowd->velocity(agent)), 1.0f);

  crowd->stop(agent);
  // One update lets the stop take effect before the position is sampled; from then on both
  // position and velocity must be exact.
  crowd->update(kStep);
  const glm::vec3 held = crowd->position(agent);
  run(2.0f);
  EXPECT_EQ(crowd->position(agent), held);
  EXPECT_EQ(crowd->velocity(agent), glm::vec3(0.0f));
  EXPECT_TRUE(crowd->isStopped(agent));
  EXPECT_TRUE(crowd->hasPath(agent));

  crowd->release(agent);
  EXPECT_FALSE(crowd->isStopped(agent));
  run(8.0f);
  EXPECT_LT(glm::distance(crowd->position(agent), goal), kArrival);
}

TEST_F(NavCrowdTest, ZeroSpeedKeepsThePathButDoesNotMove) {
  const glm::vec3 start{-8.0f, 0.0f, -5.0f};
  const glm::vec3 goal{8.0f, 0.0f, -5.0f};
  NavAgentParams params;
  params.speed = 0.0f;
  const int agent = crowd->addAgent(start, params);
  // Read back after adding, since placement on the mesh may shift the point slightly from `start`.
  const glm::vec3 placed = crowd->position(agent);
  ASSERT_TRUE(crowd->setDestination(agent, goal));
  run(2.0f);
  EXPECT_TRUE(crowd->hasPath(agent));
  EXPECT_EQ(crowd->position(agent), placed);
  EXPECT_NEAR(crowd->remainingDistance(agent), 16.0f, 0.3f);

  crowd->setSpeed(agent, 4.0f);
  // The way is 16 units, so 4 s at speed 4. The 6 s leave time for speeding up and slowing down.
  run(6.0f);
  EXPECT_LT(glm::distance(crowd->position(agent), goal), kArrival);
}

TEST_F(NavCrowdTest, SpeedAndAccelerationBoundTheMotion) {
  NavAgentParams params;
  params.speed = 2.0f;
  params.acceleration = 1.0f;
  const int agent = crowd->addAgent({-8.0f, 0.0f, -5.0f}, params);
  ASSERT_TRUE(crowd->setDestination(agent, {8.0f, 0.0f, -5.0f}));
  // One second at acceleration 1 gives speed 1, half the limit of 2, so here acceleration is the
  // bound. Raised to 60, it closes the gap in about 1/60 s, and the speed limit becomes the bound.
  run(1.0f);
  EXPECT_NEAR(glm::length(crowd->velocity(agent)), 1.0f, 0.1f);  // still speeding up
  crowd->setAcceleration(agent, 60.0f);
  run(0.5f);
  EXPECT_NEAR(glm::length(crowd->velocity(agent)), 2.0f, 0.05f);
  EXPECT_EQ(crowd->params(agent).acceleration, 60.0f);
}

TEST_F(NavCrowdTest, WarpMovesTheAgentAndItCarriesOnToItsDestination) {
  const glm::vec3 goal{8.0f, 0.0f, -5.0f};
  const int agent = crowd->addAgent({-8.0f, 0.0f, -5.0f}, NavAgentParams{});
  ASSERT_TRUE(crowd->setDestination(agent, goal));
  run(0.5f);

  // The target is across the wall, so the old route is useless and a new one has to be found to
  // the same destination.
  EXPECT_TRUE(crowd->warp(agent, {4.0f, 0.0f, 6.0f}));
  EXPECT_LT(glm::distance(crowd->position(agent), glm::vec3(4.0f, 0.0f, 6.0f)), 0.2f);
  EXPECT_TRUE(crowd->hasPath(agent));
  run(10.0f);
  EXPECT_LT(glm::distance(crowd->position(agent), goal), kArrival);

  // A warp off the mesh still moves the agent, but returns false and drops the path. Warping back
  // restores its place on the mesh, not its destination.
  EXPECT_FALSE(crowd->warp(agent, {30.0f, 0.0f, 0.0f}));
  EXPECT_FALSE(crowd->isOnMesh(agent));
  EXPECT_FALSE(crowd->hasPath(agent));
  EXPECT_EQ(crowd->position(agent), glm::vec3(30.0f, 0.0f, 0.0f));
  EXPECT_TRUE(crowd->warp(agent, {-4.0f, 0.0f, 6.0f}));
  EXPECT_TRUE(crowd->isOnMesh(agent));
  EXPECT_FALSE(crowd->hasPath(agent));
}

TEST_F(NavCrowdTest, NoTimeMovesNothing) {
  const glm::vec3 start{-8.0f, 0.0f, -5.0f};
  const int agent = crowd->addAgent(start, NavAgentParams{});
  ASSERT_TRUE(crowd->setDestination(agent, {8.0f, 0.0f, -5.0f}));
  // The agent is already under way, so zero-length updates have a velocity they could wrongly
  // apply.
  run(0.5f);
  const glm::vec3 before = crowd->position(agent);
  for (int i = 0; i < 10; ++i) crowd->update(0.0f);
  EXPECT_EQ(crowd->position(agent), before);
}

TEST_F(NavCrowdTest, RemovedAgentsFreeTheirPlace) {
  auto small = NavCrowd::create(*mesh_, 1);
  ASSERT_NE(small, nullptr);
  const int first = small->addAgent({3.0f, 0.0f, 4.0f}, NavAgentParams{});
  ASSERT_TRUE(small->isOnMesh(first));
  // With room for one, the second agent fits only if removal really gave the place back.
  small->removeAgent(first);
  const int second = small->addAgent({-3.0f, 0.0f, 4.0f}, NavAgentParams{});
  EXPECT_TRUE(small->isOnMesh(second));
}

// The agent component names itself in the warning; the crowd only tells it why.
TEST_F(NavCrowdTest, AFullCrowdLeavesTheNewcomerOffTheMeshAndTurnedAway) {
  auto small = NavCrowd::create(*mesh_, 1);
  ASSERT_NE(small, nullptr);
  const int first = small->addAgent({3.0f, 0.0f, 4.0f}, NavAgentParams{});
  // The spot is open floor, so only the lack of room can keep this agent off the mesh. It still
  // gets a handle that can be queried, and wasTurnedAway tells this case from a bad position.
  const int late = small->addAgent({-3.0f, 0.0f, 4.0f}, NavAgentParams{});
  EXPECT_FALSE(small->isOnMesh(late));
  EXPECT_TRUE(small->wasTurnedAway(late));
  EXPECT_FALSE(small->wasTurnedAway(first));
  EXPECT_EQ(small->capacity(), 1);
}

}  // namespace
}  // namespace sl
