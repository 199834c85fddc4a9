/*
 * Checks when CanSeeTarget counts a target as visible, depending on time since the spawn, faction,
 * angle, range and what the sight ray meets. The usual order is to load the level, wait 1.2 s,
 * place the target, let a frame pass so that its collider follows, and then call CanSeeTarget
 * directly. The results are read through AIProbe as the visible and blocked flags and the list of
 * ray hits.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "NpcFixture.h"
#include "npc/AIProbe.h"
#include "platform/engine/Time.h"
#include "platform/math/Math.h"
#include "platform/physics/Collider.h"

namespace sl::testing {
namespace {

class AISightTest : public NpcTest {
protected:
  // A soldier at the origin facing +z, past its first second, with the player as its target at
  // `degrees` off its facing, `distance` away.
  AI& aimAtPlayer(const std::string& aiFields, float degrees, float distance = 10.f, const std::string& extra = "") {
    // extra must begin with a comma, since it continues the list of objects after the soldier.
    loadLevel(soldier("Soldier", "[0, 0, 0]", aiFields) + extra);
    seconds(1.2);
    AI& soldier = ai("Soldier");
    const float rad = glm::radians(degrees);
    object("player").transform().setPosition(soldier.transform().position() +
                                             distance * glm::vec3(std::sin(rad), 0.f, std::cos(rad)));
    frames(1);  // the capsule's body follows its object once a frame
    // Set after the frame, so that nothing the soldier does during it can change the target before
    // the call below.
    soldier.target = &object("player");
    soldier.targetEyeHeight = 0.45f;
    soldier.CanSeeTarget();
    return soldier;
  }
};

TEST_F(AISightTest, NothingIsSeenInTheFirstSecondAfterTheSpawn) {
  loadLevel(soldier("Soldier", "[0, 0, 0]", R"("factionNum": 2)"), "[0, 0, 10]");
  AI& soldier = ai("Soldier");
  // No target is set by hand here: the soldier has to find the player by itself. The upper bound
  // below allows 0.4 s beyond the blind first second.
  ASSERT_TRUE(runUntil([&] { return AIProbe(soldier).targetVisible(); }, 3.0));
  EXPECT_GE(Time::time(), AIProbe(soldier).spawnTime() + 1.f);
  EXPECT_LT(Time::time(), AIProbe(soldier).spawnTime() + 1.4f);
}

TEST_F(AISightTest, AFriendNeverTargetsOrSeesAPlayerWhoHasNotHitIt) {
  loadLevel(soldier("Friend", "[0, 0, 0]"), "[0, 0, 8]");
  seconds(3.0);
  EXPECT_FALSE(ai("Friend").target);

  // Loads a fresh level with the player straight ahead, so neither angle nor a wall explains why
  // it is not seen; playerAttacked alone then changes the result.
  AI& friendly = aimAtPlayer("", 0.f);
  EXPECT_FALSE(AIProbe(friendly).targetVisible());
  friendly.playerAttacked = true;
  friendly.CanSeeTarget();
  EXPECT_TRUE(AIProbe(friendly).targetVisible());
}

struct BehindCase {
  const char* name;
  float degrees;
  bool alarmed;
  bool visible;
};

class BehindTest : public AISightTest, public ::testing::WithParamInterface<BehindCase> {};

TEST_P(BehindTest, AnUnalarmedSoldierDoesNotSeeFarBehindItself) {
  const BehindCase& c = GetParam();
  loadLevel(soldier("Soldier", "[0, 0, 0]", R"("factionNum": 2)"));
  seconds(1.2);
  AI& soldier = ai("Soldier");
  // A hit at this very moment is what makes the soldier alarmed. The two rows at 180 degrees
  // differ only in this.
  if (c.alarmed) soldier.attackedTime = Time::time();
  // The angle is measured from +z towards +x: 0 degrees puts the player at (0, 0, 10) from the
  // soldier, 118 degrees at about (8.8, 0, -4.7).
  const float rad = glm::radians(c.degrees);
  object("player").transform().setPosition(soldier.transform().position() +
                                           10.f * glm::vec3(std::sin(rad), 0.f, std::cos(rad)));
  frames(1);
  soldier.target = &object("player");
  soldier.targetEyeHeight = 0.45f;
  // Clears the alert timer, so that attackedTime is the only alarm a row can have.
  AIProbe(soldier).timeout() = 0.f;
  soldier.CanSeeTarget();
  EXPECT_EQ(AIProbe(soldier).targetVisible(), c.visible);
  if (c.visible) {
    EXPECT_EQ(AIProbe(soldier).attackHit().object, &object("player"));
  }
  // In these rows being behind is the only reason for not being seen, so the two flags are
  // opposites. The alarmed row expects false here even at 180 degrees.
  EXPECT_EQ(soldier.playerIsBehind, !c.visible);
}

// cos 117.5 deg is about -0.46: just past the -0.45 limit.
INSTANTIATE_TEST_SUITE_P(Angles, BehindTest,
                         ::testing::Values(BehindCase{"Ahead", 0.f, false, true},
                                           BehindCase{"Side", 110.f, false, true},
                                           BehindCase{"JustBehindTheLimit", 118.f, false, false},
                                           BehindCase{"Behind", 180.f, false, false},
                                           BehindCase{"BehindButHitRecently", 180.f, true, true}),
                         [](const auto& row) { return std::string(row.param.name); });

TEST_F(AISightTest, AWallBlocksTheSightAndNoHitAtAllCountsAsSeen) {
  AI& blocked = aimAtPlayer(R"("factionNum": 2)", 0.f, 10.f, R"(,
    {"name": "Wall", "position": [0, 1.5, 5], "components": [{"type": "BoxCollider", "size": [6, 3, 0.5]}]})");
  EXPECT_FALSE(AIProbe(blocked).targetVisible());
  EXPECT_TRUE(AIProbe(blocked).sightBlocked());
  // front() below needs at least one hit.
  ASSERT_FALSE(AIProbe(blocked).hits().empty());
  EXPECT_EQ(AIProbe(blocked).hits().front().object->name(), "Wall");
}

TEST_F(AISightTest, AnEnemyWithoutColliderIsSeenAndADeadOneIsDropped) {
  loadLevel(soldier("Soldier", "[0, 0, 0]", R"("factionNum": 2)") + "," +
            soldier("Ghost", "[0, 0, 10]", R"("factionNum": 1)"));
  seconds(1.2);
  AI& soldier = ai("Soldier");
  // With its collider off, the ray towards the ghost meets nothing, and an empty hit list counts
  // as a clear view.
  object("Ghost").getComponent<Collider>()->setEnabled(false);
  frames(1);
  soldier.target = &object("Ghost");
  soldier.TargetAIComponent = &ai("Ghost");
  soldier.targetEyeHeight = 1.6f;
  soldier.CanSeeTarget();
  EXPECT_TRUE(AIProbe(soldier).hits().empty());
  EXPECT_TRUE(AIProbe(soldier).targetVisible());

  // Disabling the AI component is enough for the target to count as dead; both references to it
  // are then dropped.
  ai("Ghost").setEnabled(false);
  soldier.CanSeeTarget();
  EXPECT_FALSE(soldier.target);
  EXPECT_FALSE(soldier.TargetAIComponent);
  EXPECT_FALSE(AIProbe(soldier).targetVisible());
}

TEST_F(AISightTest, ATargetBeyondTheAttackRangeIsNotSeenButOneExactlyAtItIs) {
  AI& soldier = aimAtPlayer(R"("factionNum": 2)", 0.f);
  ASSERT_TRUE(AIProbe(soldier).targetVisible());
  // Takes the distance the soldier itself measured, so the range can be set exactly equal to it.
  const float distance = AIProbe(soldier).targetDistance();

  AIProbe(soldier).attackRangeAmt() = distance;
  soldier.CanSeeTarget();
  EXPECT_TRUE(AIProbe(soldier).targetVisible());

  // The largest float below the distance, so the target is out of range by the smallest possible
  // step.
  AIProbe(soldier).attackRangeAmt() = std::nextafter(distance, 0.f);
  // Removes the hits of the previous call; otherwise an empty list could not show that no ray was
  // cast.
  AIProbe(soldier).hits().clear();
  soldier.CanSeeTarget();
  EXPECT_FALSE(AIProbe(soldier).targetVisible());
  EXPECT_TRUE(AIProbe(soldier).sightBlocked());
  EXPECT_TRUE(AIProbe(soldier).hits().empty()) << "no ray is cast beyond the attack range";
}

struct HitOrderCase {
  const char* name;
  float wallZ;  // the player stands at z 10 in a capsule of radius 0.4
  bool visible;
};

class HitOrderTest : public AISightTest, public ::testing::WithParamInterface<HitOrderCase> {};

TEST_P(HitOrderTest, HitsCountInTheOrderMetSoTheTargetBeforeAWallIsSeen) {
  const HitOrderCase& c = GetParam();
  AI& soldier = aimAtPlayer(R"("factionNum": 2)", 0.f, 10.f,
                            R"(,
    {"name": "Wall", "position": [0, 1.5, )" +
                                std::to_string(c.wallZ) + R"(],
     "components": [{"type": "BoxCollider", "size": [3, 3, 0.05]}]})");
  // Both the wall and the player are hit in either row, so it is the order of the hits that
  // decides.
  ASSERT_EQ(AIProbe(soldier).hits().size(), 2u);
  EXPECT_EQ(AIProbe(soldier).targetVisible(), c.visible);
}

// The capsule's near side is at 10 - 0.4 = 9.6. The wall at 9.8 begins at 9.775, behind that
// surface, while the wall at 9.3 ends at 9.325, in front of it.
INSTANTIATE_TEST_SUITE_P(Walls, HitOrderTest,
                         ::testing::Values(HitOrderCase{"InsideTheTargetsCapsule", 9.8f, true},
                                           HitOrderCase{"InFrontOfTheTarget", 9.3f, false}),
                         [](const auto& row) { return std::string(row.param.name); });

}  // namespace
}  // namespace sl::testing
