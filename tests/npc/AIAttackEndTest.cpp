/*
 * Runs a soldier in a small level to check when an attack starts, how long it lasts and what it
 * forgets when it ends. Tests place the player by position, set the soldier's alert state directly
 * or through a hit, and then advance time until the state changes. AIProbe gives access to fields
 * such as the timeout and the attack range. Time limits allow for the 0.3 seconds between the
 * soldier's passes and for frames of 1/60 second.
 */
#include <gtest/gtest.h>

#include <glm/geometric.hpp>

#include "NpcFixture.h"
#include "npc/AIProbe.h"
#include "platform/audio/AudioSource.h"
#include "platform/engine/Time.h"
#include "platform/fps/Damageable.h"

namespace sl::testing {
namespace {

class AIAttackEndTest : public NpcTest {
protected:
  // The hit goes through Damageable with the player as attacker, so the soldier reacts as it does
  // to a real shot.
  void hitByPlayer(const std::string& name, float damage) {
    HitRecord record;
    record.damage = damage;
    record.attacker = &object("player");
    record.byPlayer = true;
    object(name).getComponent<Damageable>()->applyDamage(record);
  }
};

TEST_F(AIAttackEndTest, AnAttackWithNoTargetForgetsHearingDamageAndPursuit) {
  loadLevel(soldier("Soldier", "[0, 0, 0]", R"("factionNum": 2)"), "[0, 0, -40]");
  seconds(1.5);
  AI& soldier = ai("Soldier");
  // At 40 units the player must not have been noticed, otherwise the attack would have a target
  // and not end at once.
  ASSERT_FALSE(soldier.target);
  soldier.heardPlayer = true;
  AIProbe(soldier).heardTarget() = true;
  soldier.damaged = true;
  // The timeout lies 10 seconds ahead, far beyond the wait below, so a 0 afterwards means it was
  // reset and did not just run out.
  AIProbe(soldier).timeout() = Time::time() + 10.f;
  // The watch loop hands over to the attack on its next pass, and the attack ends at once.
  seconds(0.35);
  EXPECT_STREQ(soldier.stateName(), "Watching");
  EXPECT_FALSE(soldier.heardPlayer);
  EXPECT_FALSE(AIProbe(soldier).heardTarget());
  EXPECT_FALSE(soldier.damaged);
  EXPECT_EQ(AIProbe(soldier).timeout(), 0.f);
}

TEST_F(AIAttackEndTest, AfterAHitTheAttackReachesSixTimesTheAttackRangeForSixSeconds) {
  // The player stands 70 units away, outside even the widened range of 6 times 10, which is 60.
  loadLevel(soldier("Soldier", "[0, 0, 0]", R"("factionNum": 2, "attackRange": 10)"), "[0, 0, -70]");
  seconds(1.5);
  AI& soldier = ai("Soldier");
  hitByPlayer("Soldier", 5.f);
  const float hitAt = Time::time();
  seconds(0.4);
  EXPECT_EQ(AIProbe(soldier).attackRangeAmt(), 60.f);
  ASSERT_TRUE(runUntil([&] { return AIProbe(soldier).attackRangeAmt() == 10.f; }, 8.0));
  EXPECT_GE(Time::time(), hitAt + 6.f);
  // The range returns on a pass, so up to 0.3 seconds and two frames are added to the 6: at most
  // about 6.33 seconds after the hit.
  EXPECT_LE(Time::time(), hitAt + 6.f + 0.3f + 2.f / 60.f);

  // 20 units away: beyond the attack range, inside six times it. The attack goes on.
  hitByPlayer("Soldier", 5.f);
  seconds(0.4);
  object("player").transform().setPosition(soldier.transform().position() + glm::vec3(0, 0, 20));
  // The target is set by hand, so the test depends on the range rule and not on the soldier
  // noticing the player.
  soldier.target = &object("player");
  soldier.targetEyeHeight = 0.45f;
  ASSERT_TRUE(runUntil([&] { return std::string(soldier.stateName()) == "Attacking"; }, 0.5));
  // Three seconds stay well inside the six for which a hit widens the range.
  EXPECT_FALSE(runUntil([&] { return !soldier.target; }, 3.0))
      << "the attack dropped a target inside its widened range";
}

TEST_F(AIAttackEndTest, OutOfSightTheAttackGivesUpSixSecondsAfterTheLastSightingAndForgetsTheAlert) {
  loadLevel(soldier("Soldier", "[0, 0, 0]", R"("factionNum": 2)") + closedRoom(12.f), "[8, 0, 0]");
  AI& soldier = ai("Soldier");
  soldier.taunts.alertSnds = {clip("Alert")};
  ASSERT_TRUE(runUntil([&] { return AIProbe(soldier).targetVisible() && AIProbe(soldier).alertTaunt(); }, 3.0));
  // The move takes the player out of the soldier's sight without ending the attack itself.
  object("player").transform().setPosition({0, 0, 12});
  // The last pass that saw the player came at most a pass before the last frame it was seen.
  float lastSeen = Time::time();
  // The condition also does work: it runs throughout the wait and keeps pushing lastSeen forward
  // while the player is visible.
  ASSERT_TRUE(runUntil(
      [&] {
        if (AIProbe(soldier).targetVisible()) lastSeen = Time::time();
        return std::string(soldier.stateName()) == "Watching";
      },
      10.0));
  // The two bounds come to about 5.68 and 6.33 seconds after the last frame in which the player
  // was seen.
  EXPECT_GE(Time::time() - lastSeen, 6.f - 0.3f - 1.f / 60.f);
  EXPECT_LE(Time::time() - lastSeen, 6.f + 0.3f + 2.f / 60.f);
  EXPECT_GE(Time::time(), AIProbe(soldier).timeout());
  EXPECT_FALSE(AIProbe(soldier).alertTaunt());
  EXPECT_FALSE(soldier.heardPlayer);
}

TEST_F(AIAttackEndTest, EveryTurnEndsByClearingItsCancelSoTheNextTurnTurns) {
  loadLevel(soldier("Soldier", "[0, 0, 0]"), "[0, 0, -40]");
  seconds(0.5);
  AI& soldier = ai("Soldier");
  const glm::vec3 at = soldier.transform().position();
  soldier.startTurn(at + glm::vec3(10, 0, 10), 10.f, 2.f, false);
  frames(3);
  ASSERT_TRUE(AIProbe(soldier).turning());
  // The soldier is sent to where it already stands, so the order cancels the turn without walking
  // it away from the point the angles are measured from.
  soldier.GoToPosition(at, false);  // an order cancels the turn at its next step
  frames(1);
  EXPECT_FALSE(AIProbe(soldier).turning());
  EXPECT_FALSE(soldier.cancelRotate);
  const float stoppedAt = soldier.transform().eulerAngles().y;
  // The full turn would end at 45 degrees, so a yaw below 40 shows that it stopped on the way.
  EXPECT_LT(stoppedAt, 40.f);

  // A cancel flag left over from the first turn would stop this one at its first step. The point
  // 10 to the side and 10 ahead lies at a yaw of 45 degrees.
  soldier.startTurn(at + glm::vec3(10, 0, 10), 10.f, 2.f, false);
  seconds(2.1);
  EXPECT_NEAR(soldier.transform().eulerAngles().y, 45.f, 0.5f);
  EXPECT_FALSE(soldier.cancelRotate);
}

TEST_F(AIAttackEndTest, AnAttackStartedInTheLevelsFirstSecondWaitsASecondBeforeItActs) {
  loadLevel(soldier("Soldier", "[0, 0, 0]", R"("factionNum": 2)"), "[0, 0, -40]");
  AI& soldier = ai("Soldier");
  soldier.taunts.alertSnds = {clip("Alert")};
  // The attack has to begin within the level's first second, which the check on timeSinceLevelLoad
  // confirms below.
  seconds(0.2);
  soldier.target = &object("player");
  soldier.heardPlayer = true;
  ASSERT_TRUE(runUntil([&] { return std::string(soldier.stateName()) == "Attacking"; }, 0.5));
  const float started = Time::time();
  ASSERT_LT(Time::timeSinceLevelLoad(), 1.f);
  // The alert taunt serves as the sign that the attack has begun to act; it may come between about
  // 0.98 and 1.03 seconds after the start.
  ASSERT_TRUE(runUntil([&] { return AIProbe(soldier).alertTaunt(); }, 2.0));
  EXPECT_GE(Time::time() - started, 1.f - 1.f / 60.f);
  EXPECT_LE(Time::time() - started, 1.f + 2.f / 60.f);
}

}  // namespace
}  // namespace sl::testing
