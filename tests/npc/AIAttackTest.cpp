/*
 * Places a soldier in a small level and checks when it turns, fires, speaks and keeps running at
 * its target. The tests load a level from JSON text, let simulated time pass with seconds, frames
 * or runUntil, then read the AI, its NpcAttack and the inner state that AIProbe opens up. Limits
 * are tried at the exact value and just beside it, while timings get a tolerance of about a frame.
 */
#include <gtest/gtest.h>

#include <glm/geometric.hpp>

#include "NpcFixture.h"
#include "npc/AIProbe.h"
#include "platform/audio/AudioSource.h"
#include "platform/engine/Time.h"
#include "platform/fps/NpcAttack.h"
#include "platform/math/Math.h"

namespace sl::testing {
namespace {

class AIAttackTest : public NpcTest {
protected:
  NpcAttack& rifle(const std::string& name) { return *object(name).getComponent<NpcAttack>(); }
};

TEST_F(AIAttackTest, AtExactlyTheShootingRangeOrAngleNoShotGoes) {
  loadLevel(soldier("Soldier", "[0, 0, 0]"));
  seconds(0.5);
  AI& soldier = ai("Soldier");
  soldier.lastVisibleTargetPosition = soldier.transform().position() + glm::vec3(2.f, 1.6f, 20.f);
  const float error = soldier.facingError();
  // The error must be well above zero, or the equal-limit check below would compare two zeros and
  // prove little.
  ASSERT_GT(error, 1.f);

  // The angle comparison in mayShoot is strict: a limit equal to the error refuses the shot, and
  // the next float above it allows the same shot at the same distance.
  AIProbe(soldier).shootAngle() = error;
  soldier.ranges.shootRange = 15.f;
  EXPECT_FALSE(soldier.mayShoot(10.f));
  AIProbe(soldier).shootAngle() = std::nextafter(error, 90.f);
  EXPECT_TRUE(soldier.mayShoot(10.f));
  EXPECT_FALSE(soldier.mayShoot(15.f));
  EXPECT_TRUE(soldier.mayShoot(std::nextafter(15.f, 0.f)));
}

TEST_F(AIAttackTest, ATargetExactlyAtTheShootingRangeIsTurnedToButNotShot) {
  loadLevel(soldier("Soldier", "[0, 0, 0]", R"("factionNum": 2)"));
  seconds(0.05);
  AI& soldier = ai("Soldier");
  // sqrt(9 * 9 + 12 * 12) = 15.
  object("player").transform().setPosition(soldier.transform().position() + glm::vec3(9.f, 0.f, 12.f));  // 15 away
  seconds(4.0);
  EXPECT_EQ(soldier.target.get(), &object("player"));
  EXPECT_TRUE(AIProbe(soldier).targetVisible());
  EXPECT_LT(soldier.facingError(), 1.f);
  // The target is seen and faced by now, so distance is what holds the fire back.
  EXPECT_EQ(rifle("Soldier").shotsFired, 0);

  // sqrt(79.21 + 144) is about 14.94, just inside the range. The offset is taken from where the
  // soldier stands now, so earlier movement does not matter.
  object("player").transform().setPosition(soldier.transform().position() + glm::vec3(8.9f, 0.f, 12.f));
  seconds(1.0);
  EXPECT_GT(rifle("Soldier").shotsFired, 0);
}

TEST_F(AIAttackTest, AShotComesAfterTheRaiseAndHoldsTheSoldierForTwoSeconds) {
  loadLevel(soldier("Soldier", "[0, 0, 0]", R"("factionNum": 2)"));
  seconds(0.5);
  AI& soldier = ai("Soldier");
  // Straight ahead of a soldier with no yaw, so no turning time gets mixed into the delay measured
  // below.
  soldier.lastVisibleTargetPosition = soldier.transform().position() + glm::vec3(0, 1.6f, 10.f);
  const float started = Time::time();
  soldier.startRoutine(soldier.Shoot());
  // No frame has run since startRoutine, so the flag must be cleared by the routine's first step.
  EXPECT_FALSE(AIProbe(soldier).attackFinished());
  ASSERT_TRUE(runUntil([&] { return rifle("Soldier").shotsFired > 0; }, 1.0));
  const float shot = Time::time();
  // The tolerance is one and a half frames, 0.025 s, because the shot is only noticed on a frame
  // boundary.
  EXPECT_NEAR(shot - started, 0.35f, 1.5f / 60.f);
  EXPECT_NEAR(soldier.attackTime, shot + 2.f, 1.5f / 60.f);
  ASSERT_TRUE(runUntil([&] { return AIProbe(soldier).attackFinished(); }, 2.0));
  EXPECT_GE(Time::time() - shot, 0.35f - 1.f / 60.f);
  EXPECT_LE(Time::time() - shot, 1.1f + 1.5f / 60.f);
}

TEST_F(AIAttackTest, TheAlertComesFirstAndTauntsOnlyAfterTheDelay) {
  loadLevel(soldier("Soldier", "[0, 0, 0]", R"("factionNum": 2, "tauntChance": 1, "tauntDelay": 2)"), "[0, 0, 25]");
  AI& soldier = ai("Soldier");
  soldier.taunts.alertSnds = {clip("Alert")};
  soldier.taunts.tauntSnds = {clip("Taunt")};
  std::vector<std::pair<std::string, float>> said;
  runUntil(
      [&] {
        // The predicate runs again and again while a clip stays set, so a clip is recorded only
        // when its name differs from the last one. The empty() test must come first, since back()
        // needs an element.
        if (soldier.vocalFx && soldier.vocalFx->clip &&
            (said.empty() || said.back().first != soldier.vocalFx->clip->name()))
          said.emplace_back(soldier.vocalFx->clip->name(), Time::time());
        return said.size() >= 2;
      },
      6.0);
  ASSERT_EQ(said.size(), 2u);
  EXPECT_EQ(said[0].first, "Alert");
  EXPECT_EQ(said[1].first, "Taunt");
  EXPECT_GE(said[1].second - said[0].second, 2.f);
}

TEST_F(AIAttackTest, AHunterKeepsRunningAtAnUnseenPlayer) {
  // The player stands shut in a box the hunter can neither enter nor see into: there is no
  // position to shoot from, so the hunter is stranded, says so once, and runs on at the player.
  loadLevel(soldier("Hunter", "[0, 0, 0]", R"("huntPlayer": true)") + closedRoom(40.f), "[0, 0, 40]");
  seconds(12.0);
  AI& hunter = ai("Hunter");
  EXPECT_STREQ(hunter.stateName(), "Stranded");
  int strandedLines = 0;
  // Twelve seconds pass while the player stays out of reach, so a message written on every frame
  // would push this count far above one.
  for (const LogLine& line : log().lines())
    strandedLines += line.text == "Soldier Hunter is Stranded: no position to shoot at player from";
  EXPECT_EQ(strandedLines, 1);
  EXPECT_FALSE(AIProbe(hunter).targetVisible());
  EXPECT_EQ(hunter.target.get(), &object("player"));
  EXPECT_EQ(AIProbe(hunter).speedAmt(), hunter.speeds.runSpeed);
  EXPECT_GT(hunter.transform().position().z, 30.f);
}

TEST_F(AIAttackTest, ATurnTowardAPointAlongAWorldAxisTurnsAndAFixedPointBecomesTheAim) {
  loadLevel(soldier("Soldier", "[0, 0, 0]", "", "[0, 30, 0]"));
  seconds(0.5);
  AI& soldier = ai("Soldier");
  const glm::vec3 at = soldier.transform().position();
  // The soldier starts at yaw 30 and the point lies along +z, so the turn has to end at yaw 0.
  soldier.startTurn(at + glm::vec3(0, 0, 10), 10.f, 2.f, false);
  frames(1);
  EXPECT_TRUE(AIProbe(soldier).turning());
  EXPECT_EQ(soldier.lastVisibleTargetPosition, at + glm::vec3(0, 0, 10));
  seconds(2.1);
  EXPECT_FALSE(AIProbe(soldier).turning());
  EXPECT_NEAR(soldier.transform().eulerAngles().y, 0.f, 0.5f);
}

TEST_F(AIAttackTest, ATurnTowardAPointStraightAboveEndsAtOnce) {
  loadLevel(soldier("Soldier", "[0, 0, 0]", "", "[0, 30, 0]"));
  seconds(0.5);
  AI& soldier = ai("Soldier");
  // A direction straight up has no horizontal part and gives no yaw to turn to, so the soldier
  // must keep its 30 degrees.
  soldier.startTurn(soldier.transform().position() + glm::vec3(0, 10, 0), 10.f, 2.f, false);
  frames(2);
  EXPECT_FALSE(AIProbe(soldier).turning());
  EXPECT_NEAR(soldier.transform().eulerAngles().y, 30.f, 1e-3f);
}

struct LineUpCase {
  const char* name;
  glm::vec3 offset;  // from the soldier, who faces +x
};

// WithParamInterface adds only the parameter; TestWithParam would bring in a second Test base
// beside the one from NpcTest.
class LineUpTest : public AIAttackTest, public ::testing::WithParamInterface<LineUpCase> {};

TEST_P(LineUpTest, ASoldierTurnsToAndFiresAtAPlayerLinedUpAlongAnAxisAsOffIt) {
  loadLevel(soldier("Soldier", "[0, 0, 0]", R"("factionNum": 2)", "[0, 90, 0]"));
  seconds(0.05);
  AI& soldier = ai("Soldier");
  object("player").transform().setPosition(soldier.transform().position() + GetParam().offset);
  ASSERT_TRUE(runUntil([&] { return rifle("Soldier").shotsFired > 0; }, 10.0)) << "no shot in 10 s";
  EXPECT_LT(soldier.facingError(), AIProbe(soldier).shootAngle());
}

// The offsets are all 10 long (6, 0, 8 included), so the rows differ in direction only. From +x
// the turns are 90 degrees to either side and about 53.
INSTANTIATE_TEST_SUITE_P(Directions, LineUpTest,
                         ::testing::Values(LineUpCase{"AlongPlusZ", {0, 0, 10}}, LineUpCase{"AlongMinusZ", {0, 0, -10}},
                                           LineUpCase{"OffTheAxes", {6, 0, 8}}),
                         [](const auto& row) { return std::string(row.param.name); });

}  // namespace
}  // namespace sl::testing
