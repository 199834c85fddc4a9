/*
 * Drives soldiers through simulated levels and checks how they move: along a route of waypoints,
 * after the player, or to an ordered position. Each level is JSON text in which the route is
 * appended to the soldiers after a comma, and a soldier refers to it by the id "route". The tests
 * let simulated time pass, then read the soldier's private state through AIProbe. Route tests
 * reduce the movement to a sequence of waypoint indexes, so they depend on the order of the stops
 * and not on when each is reached.
 */
#include <gtest/gtest.h>

#include <glm/geometric.hpp>

#include "NpcFixture.h"
#include "npc/AIProbe.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Time.h"
#include "platform/fps/WaypointGroup.h"

namespace sl::testing {
namespace {

// A route of `count` waypoints 8 units apart northward from (10, 0, 0).
std::string route(int count) {
  // points collects the quoted ids for the group and children the objects they refer to, so both
  // must use the same id. A count of 2 gives "wp0" at z 0 and "wp1" at z 8.
  std::string points, children;
  for (int i = 0; i < count; ++i) {
    const std::string id = "wp" + std::to_string(i);
    points += (i ? ", \"" : "\"") + id + "\"";
    children += std::string(i ? ", " : "") + R"({"id": ")" + id + R"(", "name": ")" + id +
                R"(", "position": [10, 0, )" + std::to_string(8 * i) + "]}";
  }
  return R"({"name": "Route", "id": "route", "components": [{"type": "WaypointGroup", "wayPoints": [)" + points +
         R"(]}], "children": [)" + children + "]}";
}

class AIPatrolTest : public NpcTest {
protected:
  // Needs a current waypoint; walk checks for one before it asks.
  int waypointIndex(AI& soldier) { return soldier.waypointGroup->indexOf(AIProbe(soldier).curWayPoint().get()); }
  // The order of waypoints the soldier heads for over `seconds`, each change once.
  std::vector<int> walk(const std::string& name, double seconds) {
    std::vector<int> order;
    // The condition serves as a sampler: it returns false each time, so the run lasts for the
    // whole of `seconds`.
    runUntil(
        [&] {
          const int i = AIProbe(ai(name)).curWayPoint() ? waypointIndex(ai(name)) : -1;
          // Compares with the last entry only, so a waypoint that is headed for again later, as in
          // 0, 1, 0, is recorded again.
          if (i >= 0 && (order.empty() || order.back() != i)) order.push_back(i);
          return false;
        },
        seconds);
    return order;
  }
};

// The length of order also sets how many picks are made: five entries mean four calls, since the
// first is given.
struct RouteCase {
  int waypoints;
  std::vector<int> order;
};

class PingPongTest : public AIPatrolTest, public ::testing::WithParamInterface<RouteCase> {};

TEST_P(PingPongTest, PickNextWaypointWalksTheRouteBackAndForthWithoutRepeatingItsEnds) {
  const RouteCase& c = GetParam();
  loadLevel(soldier("Soldier", "[0, 0, 0]", R"("waypointGroup": "route", "standWatch": true)") + "," +
            route(c.waypoints));
  AI& soldier = ai("Soldier");
  // Each pick is fed back as the index for the next call. On three waypoints, index 1 leads to 2
  // on the way out and to 0 on the way back, so the result depends on more than the argument.
  std::vector<int> order{0};
  while (order.size() < c.order.size()) {
    GameObject* next = soldier.PickNextWaypoint(order.back());
    order.push_back(soldier.waypointGroup->indexOf(next));
  }
  EXPECT_EQ(order, c.order);
}

INSTANTIATE_TEST_SUITE_P(Routes, PingPongTest,
                         ::testing::Values(RouteCase{2, {0, 1, 0, 1, 0}}, RouteCase{3, {0, 1, 2, 1, 0, 1, 2}}));

TEST_F(AIPatrolTest, APatrollerWalksItsRouteAndPausesAPassAtEachWaypoint) {
  // The soldier starts 6 units short of wp0. It heads for the seventh entry after 6 + 5 * 8 = 46
  // units, about 11.5 s at speed 4, which leaves the rest of the 30 s for pauses.
  loadLevel(soldier("Soldier", "[10, 0, -6]", R"("waypointGroup": "route", "walkSpeed": 4)") + "," + route(3));
  std::vector<int> order = walk("Soldier", 30.0);
  // Checked before the resize, which would pad a shorter list with zeros. Later entries are cut
  // off because the soldier keeps walking.
  ASSERT_GE(order.size(), 7u);
  order.resize(7);
  EXPECT_EQ(order, (std::vector<int>{0, 1, 2, 1, 0, 1, 2}));
}

// endsIn is the state name expected once the whole walk time has passed.
struct ShortRouteCase {
  int waypoints;
  std::vector<int> order;
  const char* endsIn;
};

class ShortRouteTest : public AIPatrolTest, public ::testing::WithParamInterface<ShortRouteCase> {};

TEST_P(ShortRouteTest, ARouteOfOneIsWalkedToItsEndAndOneOfTwoBackAndForth) {
  const ShortRouteCase& c = GetParam();
  loadLevel(soldier("Soldier", "[10, 0, -6]", R"("waypointGroup": "route", "walkSpeed": 4)") + "," +
            route(c.waypoints));
  std::vector<int> order = walk("Soldier", 20.0);
  ASSERT_GE(order.size(), c.order.size());
  order.resize(c.order.size());
  EXPECT_EQ(order, c.order);
  EXPECT_STREQ(ai("Soldier").stateName(), c.endsIn);
  // With one waypoint there is nowhere to go next, so the soldier's start position becomes that
  // waypoint instead of its spawn point at z -6. It may halt anywhere within pickNextDestDist of
  // it.
  if (c.waypoints == 1) {
    EXPECT_EQ(AIProbe(ai("Soldier")).startPosition(), glm::vec3(10, 0, 0));
    EXPECT_LT(glm::distance(ai("Soldier").transform().position(), glm::vec3(10, 0, 0)), ai("Soldier").pickNextDestDist);
  }
}

INSTANTIATE_TEST_SUITE_P(Routes, ShortRouteTest,
                         ::testing::Values(ShortRouteCase{1, {0}, "Watching"},
                                           ShortRouteCase{2, {0, 1, 0, 1, 0}, "Patrolling"}));

TEST_F(AIPatrolTest, PatrolOnceEndsAtTheLastWaypointAndStandsWatchThere) {
  loadLevel(soldier("Soldier", "[10, 0, 0]", R"("waypointGroup": "route", "walkSpeed": 4, "patrolOnce": true)") + "," +
            route(3));
  // Wrapped in std::string so that the text is compared and not the pointers. The route is 16
  // units long, about 4 s at speed 4.
  ASSERT_TRUE(runUntil([&] { return std::string(ai("Soldier").stateName()) == "Watching"; }, 20.0));
  AI& soldier = ai("Soldier");
  EXPECT_EQ(AIProbe(soldier).startPosition(), glm::vec3(10, 0, 16));
  EXPECT_LT(glm::distance(soldier.transform().position(), glm::vec3(10, 0, 16)), soldier.pickNextDestDist);
}

TEST_F(AIPatrolTest, ASoldierWhoseFirstWaypointIsTheLastStandsWatchOnArrival) {
  // firstWaypoint counts from 1, so 3 means index 2, the waypoint at z 16.
  loadLevel(soldier("Soldier", "[10, 0, 0]",
                    R"("waypointGroup": "route", "firstWaypoint": 3, "walkSpeed": 4, "patrolOnce": true)") +
            "," + route(3));
  ASSERT_TRUE(runUntil([&] { return std::string(ai("Soldier").stateName()) == "Watching"; }, 10.0));
  EXPECT_EQ(AIProbe(ai("Soldier")).startPosition(), glm::vec3(10, 0, 16));
}

TEST_F(AIPatrolTest, AFirstWaypointOffTheRouteIsReportedAndTheSoldierStandsWatch) {
  // One more than the highest valid number on a route of three.
  loadLevel(soldier("Lost", "[10, 0, 0]", R"("waypointGroup": "route", "firstWaypoint": 4)") + "," + route(3));
  seconds(0.5);
  EXPECT_STREQ(ai("Lost").stateName(), "Watching");
  EXPECT_TRUE(log().contains("Soldier Lost: firstWaypoint 4 is not on its route of 3 waypoints; it stands watch."));
}

// With stops and runs both false, the follower must be moving at some speed other than its run
// speed.
struct FollowCase {
  const char* name;
  float distance;
  bool stops;
  bool runs;
};

class FollowTest : public AIPatrolTest, public ::testing::WithParamInterface<FollowCase> {};

TEST_P(FollowTest, AFollowerStopsWithinTheArrivalDistanceAndRunsOnlyBeyondTwiceIt) {
  const FollowCase& c = GetParam();
  loadLevel(soldier("Friend", "[0, 0, 0]", R"("followPlayer": true, "walkSpeed": 1.5)"));
  seconds(0.05);
  AI& friendly = ai("Friend");
  // Exactly that far from where the agent stands on the mesh.
  object("player").transform().setPosition(friendly.transform().position() + glm::vec3(0, 0, c.distance));
  seconds(0.07);  // the spawn and the watch loop's first pass
  // Each comparison yields a bool that is matched with the row, so a false in the row demands that
  // the speed differs.
  EXPECT_EQ(AIProbe(friendly).speedAmt() == 0.f, c.stops);
  EXPECT_EQ(AIProbe(friendly).speedAmt() == friendly.speeds.runSpeed, c.runs);
}

// The limits are 2.5 and 2 * 2.5 = 5. Exactly 2.5 already stops the follower, while exactly 5 does
// not yet make it run.
INSTANTIATE_TEST_SUITE_P(Distances, FollowTest,
                         ::testing::Values(FollowCase{"ExactlyTheArrivalDistance", 2.5f, true, false},
                                           FollowCase{"ExactlyTwiceIt", 5.f, false, false},
                                           FollowCase{"BeyondTwiceIt", 5.1f, false, true}),
                         [](const auto& row) { return std::string(row.param.name); });

TEST_F(AIPatrolTest, ARunningFollowerStopsOnceItComesWithinTheArrivalDistance) {
  // At 30 units the player is far beyond the running limit of 5.
  loadLevel(soldier("Friend", "[0, 0, 0]", R"("followPlayer": true)"), "[0, 0, 30]");
  AI& friendly = ai("Friend");
  ASSERT_TRUE(runUntil(
      [&] {
        return AIProbe(friendly).speedAmt() == friendly.speeds.runSpeed && friendly.transform().position().z > 3.f;
      },
      3.0));
  // The player steps in beside the running soldier: it stops at the next pass, though it ran
  // within the last two seconds.
  object("player").transform().setPosition(friendly.transform().position() + glm::vec3(2.f, 0.f, 0.f));
  seconds(0.35);
  EXPECT_EQ(AIProbe(friendly).speedAmt(), 0.f);
}

TEST_F(AIPatrolTest, TwoUsePressesHalfASecondApartToggleFollowingOnceButCountTwiceForTheJoke) {
  loadLevel(soldier("Friend", "[0, 0, 0]", R"("followOnUse": true)"));
  seconds(0.5);
  AI& friendly = ai("Friend");
  friendly.voice.jokeFx = std::make_shared<AudioClip>("Joke", 1, 100, std::vector<float>(100, 0.f));
  friendly.CommandNPC();
  EXPECT_TRUE(friendly.followPlayer);
  // The second press comes 0.4 s after the first and leaves following on, yet it is counted. The
  // third comes 1 s after the first, switches following off and takes the count back to 0.
  seconds(0.4);
  friendly.CommandNPC();
  EXPECT_TRUE(friendly.followPlayer);
  EXPECT_EQ(AIProbe(friendly).jokeCount(), 2);
  seconds(0.6);
  friendly.CommandNPC();
  EXPECT_FALSE(friendly.followPlayer);
  EXPECT_EQ(AIProbe(friendly).jokeCount(), 0);
}

TEST_F(AIPatrolTest, AnOrderedWalkMovesAWatcherAtWalkingSpeedAndLeavesAPatrollerOnItsRoute) {
  loadLevel(soldier("Watcher", "[0, 0, 0]", R"("walkSpeed": 2)") + "," +
            soldier("Walker", "[10, 0, 0]", R"("waypointGroup": "route", "walkSpeed": 2)") + "," + route(3));
  seconds(0.5);
  ai("Watcher").GoToPosition({-10, 0, 0}, false);
  ai("Walker").GoToPosition({-10, 0, 20}, false);
  // In one second at speed 2, obeying the order would bring the walker from x 10 to about 8.6, so
  // staying above 9 shows that it kept to its route.
  seconds(1.0);
  EXPECT_EQ(AIProbe(ai("Watcher")).speedAmt(), 2.f);
  EXPECT_LT(ai("Watcher").transform().position().x, -0.5f);
  EXPECT_STREQ(ai("Walker").stateName(), "Patrolling");
  EXPECT_GT(ai("Walker").transform().position().x, 9.f);
}

}  // namespace
}  // namespace sl::testing
