/*
 * Checks how a soldier finds a place to shoot from when its target stands where it cannot walk.
 * Most levels put the player on a high block or in a closed room; the soldier's firingPosition()
 * then runs a query over candidate points, and the tests read the chosen point, the last query and
 * the soldier's state. A query takes time to finish, so tests wait with runUntil before they
 * dereference its results. Some tests also read the same data through the print command and the
 * debug drawing.
 */
#include <gtest/gtest.h>

#include <sstream>

#include <glm/geometric.hpp>

#include "NpcFixture.h"
#include "npc/AIProbe.h"
#include "platform/engine/Console.h"
#include "platform/engine/DebugDraw.h"
#include "platform/fps/NpcAttack.h"
#include "platform/nav/NavAgent.h"

namespace sl::testing {
namespace {

// A block 6 high and 6 across that no slope or stair climbs, for the player to stand on; from
// its foot nobody sees over its edge.
constexpr const char* kPerch = R"(,
    {"name": "Perch", "position": [0, 3, 0],
     "components": [{"type": "BoxCollider", "size": [6, 6, 6], "navigationStatic": true}]})";
// The block is centred at y = 3 and 6 high, so its top is at y = 6.
constexpr const char* kOnThePerch = "[0, 6, 0]";

class AIFiringPositionTest : public NpcTest {
protected:
  std::string console(const std::string& line) {
    std::ostringstream out;
    ConsoleContext context{engine(), [this](int n) { frames(n); }, kStep, out};
    Console::execute(context, line);
    return out.str();
  }
  int shotsOf(const std::string& name) { return object(name).getComponent<NpcAttack>()->shotsFired; }
};

TEST_F(AIFiringPositionTest, AHunterThatCannotReachAPerchedPlayerShootsFromAPositionInRangeAndSight) {
  loadLevel(soldier("Hunter", "[0, 0, -30]", R"("huntPlayer": true)") + kPerch, kOnThePerch);
  AI& hunter = ai("Hunter");
  ASSERT_TRUE(runUntil([&] { return shotsOf("Hunter") > 0; }, 20.0)) << hunter.stateName();
  const glm::vec3 player = object("player").transform().position();
  ASSERT_TRUE(hunter.firingPosition().chosen());
  const glm::vec3 chosen = *hunter.firingPosition().chosen();
  // This distance includes height: the player stands 6 up, so a point on the floor has to be
  // nearer horizontally than shootRange.
  EXPECT_LT(glm::distance(chosen, player), hunter.ranges.shootRange);
  // Checked in the frame the first shot is noticed, so the hunter must have arrived at its point
  // before firing.
  EXPECT_LT(glm::distance(hunter.transform().position(), chosen), 1.f);
  EXPECT_TRUE(AIProbe(hunter).targetVisible());
  // Not at the foot of the perch, where the Part's run would have left it blind.
  EXPECT_GT(glm::length(glm::vec2(chosen.x, chosen.z)), 6.f);
  const std::string printed = console("print Hunter");
  EXPECT_NE(printed.find("state=Shooting"), std::string::npos) << printed;
  EXPECT_NE(printed.find("position="), std::string::npos) << printed;
  EXPECT_NE(printed.find(" score="), std::string::npos) << printed;
}

TEST_F(AIFiringPositionTest, APlayerOnTheFloorIsRunAtAsBeforeAndNeedsNoPosition) {
  // Behind a wall, out of sight but reachable round it.
  loadLevel(soldier("Hunter", "[0, 0, -30]", R"("huntPlayer": true)") + R"(,
    {"name": "Wall", "position": [0, 1.5, -5], "components": [{"type": "BoxCollider", "size": [10, 3, 1], "navigationStatic": true}]})",
            "[0, 0, 0]");
  AI& hunter = ai("Hunter");
  seconds(3.0);
  EXPECT_FALSE(hunter.firingPosition().active());
  ASSERT_TRUE(AIProbe(hunter).agent()->hasPath());
  const std::vector<glm::vec3> corners = AIProbe(hunter).agent()->pathCorners();
  // The last corner of the path is the player's own position, which shows the hunter is running at
  // the player and not to a firing point.
  EXPECT_LT(glm::distance(corners.back(), object("player").transform().position()), 0.5f);
  EXPECT_NE(console("print Hunter").find("position=none"), std::string::npos);
}

TEST_F(AIFiringPositionTest, AnAttackerThatHeardAPerchedPlayerGoesToAPositionAndFires) {
  // attackRange 60 covers the 30 units to the perch, so distance does not keep the sentry from
  // attacking.
  loadLevel(soldier("Sentry", "[0, 0, -30]", R"("factionNum": 2, "attackRange": 60)") + kPerch, kOnThePerch);
  AI& sentry = ai("Sentry");
  seconds(1.5);
  // As a loud shot would leave it: the player is its target, heard, and remembered.
  sentry.target = &object("player");
  sentry.targetEyeHeight = 0.45f;
  sentry.heardPlayer = true;
  // timeout() is a moment on the game clock, not a duration; a value already past would let the
  // sentry forget the player.
  AIProbe(sentry).timeout() = 8.f;
  ASSERT_TRUE(runUntil([&] { return shotsOf("Sentry") > 0; }, 20.0)) << sentry.stateName();
  ASSERT_TRUE(sentry.firingPosition().chosen());
  EXPECT_LT(glm::distance(*sentry.firingPosition().chosen(), object("player").transform().position()),
            sentry.ranges.shootRange);
}

TEST_F(AIFiringPositionTest, APositionHoldsUntilTheTargetMovesMoreThanThreeUnits) {
  loadLevel(soldier("Hunter", "[0, 0, -30]", R"("huntPlayer": true)") + kPerch, kOnThePerch);
  AI& hunter = ai("Hunter");
  ASSERT_TRUE(runUntil([&] { return hunter.firingPosition().chosen().has_value(); }, 10.0));
  // The query's address stands for its identity: the same pointer means that no new query replaced
  // it.
  const PositionQuery* first = hunter.firingPosition().lastQuery();
  object("player").transform().setPosition({2.f, 6.f, 2.f});  // 2.83 units
  seconds(1.0);
  EXPECT_EQ(hunter.firingPosition().lastQuery(), first);
  // This step is about 5.15 from the previous spot but only 2.55 from the origin, where the query
  // was made. An unchanged query proves that the drift is measured from there and not from step to
  // step. All the spots stay within the block's edges at 3 units.
  object("player").transform().setPosition({-0.5f, 6.f, -2.5f});  // 2.55 from where it was asked for
  seconds(1.0);
  EXPECT_EQ(hunter.firingPosition().lastQuery(), first);
  object("player").transform().setPosition({-2.5f, 6.f, -2.5f});  // 3.54
  seconds(1.0);
  EXPECT_NE(hunter.firingPosition().lastQuery(), first);
}

TEST_F(AIFiringPositionTest, TwoHuntersNeverTakeTheSamePosition) {
  loadLevel(soldier("First", "[-2, 0, -30]", R"("huntPlayer": true)") + "," +
                soldier("Second", "[2, 0, -30]", R"("huntPlayer": true)") + kPerch,
            kOnThePerch);
  // Both choices must exist at the same moment, since the comparison below dereferences both. The
  // hunters start only 4 units apart with the same target, so without regard for each other they
  // could easily pick the same point.
  ASSERT_TRUE(
      runUntil([&] { return ai("First").firingPosition().chosen() && ai("Second").firingPosition().chosen(); }, 10.0));
  EXPECT_GE(glm::distance(*ai("First").firingPosition().chosen(), *ai("Second").firingPosition().chosen()), 2.f);
}

TEST_F(AIFiringPositionTest, AHunterWithNowhereToShootFromIsStrandedAndSaysSoInPrint) {
  // The room closes round the player, so there is neither a way in nor a line of sight for any
  // candidate point.
  loadLevel(soldier("Hunter", "[0, 0, -30]", R"("huntPlayer": true)") + closedRoom(0.f), "[0, 0, 0]");
  seconds(6.0);
  const std::string printed = console("print Hunter");
  EXPECT_NE(printed.find("state=Stranded"), std::string::npos) << printed;
  EXPECT_NE(printed.find("position=Stranded"), std::string::npos) << printed;
}

TEST_F(AIFiringPositionTest, TheDebugViewDrawsTheLastQuerysCandidatesAndTheChosenPoint) {
  loadLevel(soldier("Hunter", "[0, 0, -30]", R"("huntPlayer": true)") + kPerch, kOnThePerch);
  AI& hunter = ai("Hunter");
  // A chosen point means the query has produced its result, so candidates and choice are both
  // there to be drawn.
  ASSERT_TRUE(runUntil([&] { return hunter.firingPosition().chosen().has_value(); }, 10.0));
  console("debug-ai true");
  frames(1);
  const PositionQuery* query = hunter.firingPosition().lastQuery();
  ASSERT_NE(query, nullptr);
  int upright = 0, chosenMarks = 0;
  const glm::vec3 chosen = *hunter.firingPosition().chosen();
  for (const DebugDraw::Line& line : engine().service<DebugDraw>().allLines()) {
    // Candidate marks are recognised by shape: same x and z at both ends, with the second end
    // higher.
    const bool vertical = line.from.x == line.to.x && line.from.z == line.to.z && line.to.y > line.from.y;
    upright += vertical;
    // The chosen point's mark must also have its own colour and its foot within 0.01 of the point,
    // so other uprights are not counted.
    chosenMarks +=
        vertical && line.color == glm::vec4(0.2f, 0.9f, 1.f, 1.f) && glm::distance(line.from, chosen) < 0.01f;
  }
  // At least, not exactly, because other vertical lines in the drawing are counted as well.
  EXPECT_GE(upright, static_cast<int>(query->candidates().size()));
  EXPECT_EQ(chosenMarks, 1);
}

TEST_F(AIFiringPositionTest, ADesignersCoverPointNearTheTargetIsACandidateAndAFarOneIsNot) {
  // Nook is sqrt(81 + 49 + 36), about 12.9, from the player on the perch; FarNook is over 56 away.
  loadLevel(soldier("Hunter", "[0, 0, -30]", R"("huntPlayer": true)") + kPerch + R"(,
    {"name": "Nook", "position": [9, 0, 7], "components": [{"type": "CoverPoint"}]},
    {"name": "FarNook", "position": [40, 0, 40], "components": [{"type": "CoverPoint"}]})",
            kOnThePerch);
  AI& hunter = ai("Hunter");
  // lastQuery() can be null before the first query, so it is tested before done().
  ASSERT_TRUE(runUntil(
      [&] { return hunter.firingPosition().lastQuery() && hunter.firingPosition().lastQuery()->done(); }, 10.0));
  int covers = 0;
  for (const PositionCandidate& c : hunter.firingPosition().lastQuery()->candidates())
    if (c.source == PositionCandidate::Source::Cover) {
      ++covers;
      // Height is left out and a unit of slack allowed, so the candidate need not match the
      // designer's point exactly.
      EXPECT_LT(glm::distance(glm::vec2(c.point.x, c.point.z), glm::vec2(9.f, 7.f)), 1.f);
    }
  EXPECT_EQ(covers, 1);  // the far one lies beyond the shooting range of the target
}

}  // namespace
}  // namespace sl::testing
