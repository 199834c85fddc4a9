/*
 * Checks what becomes of a soldier when it spawns: whether it stays, which state it enters, which
 * sound sources it gains, and how SetSpeed then drives its animation and footsteps. The spawn
 * takes simulated time, so a soldier is still "Spawning" right after loadLevel, and tests that
 * need its final state let time pass first. NpcRegistry shows which soldiers count as live.
 */
#include <gtest/gtest.h>

#include "NpcFixture.h"
#include "npc/AIProbe.h"
#include "platform/anim/Animator.h"
#include "platform/audio/AudioSource.h"
#include "platform/engine/Engine.h"
#include "platform/fps/NpcRegistry.h"
#include "platform/nav/NavAgent.h"

namespace sl::testing {
namespace {

class AISpawnTest : public NpcTest {};

TEST_F(AISpawnTest, TheSpawnRollKeepsOrRemovesTheSoldierAndARemovedOneIsNoLiveEntry) {
  // Chances of 1 and 0 make the random roll certain either way.
  loadLevel(soldier("Kept", "[0, 0, 0]", R"("randomSpawnChance": 1)") + "," +
            soldier("Removed", "[5, 0, 0]", R"("randomSpawnChance": 0)"));
  frames(2);
  EXPECT_NE(engine().find("Kept"), nullptr);
  EXPECT_EQ(engine().findAny("Removed"), nullptr);
  const auto agents = NpcRegistry::find()->agents();
  ASSERT_EQ(agents.size(), 1u);
  EXPECT_EQ(agents[0]->name(), "Kept");
}

TEST_F(AISpawnTest, EachEnableAddsAFootstepAndAVoiceSource) {
  loadLevel(soldier("Soldier", "[0, 0, 0]"));
  GameObject& soldier = object("Soldier");
  EXPECT_EQ(soldier.getComponents<AudioSource>().size(), 2u);
  // Switching the object off and on adds a second pair without removing the first, hence four
  // sources. Index 0 is still the first footstep source and index 1 the first voice.
  soldier.setActive(false);
  soldier.setActive(true);
  EXPECT_EQ(soldier.getComponents<AudioSource>().size(), 4u);
  const AudioSource& steps = *soldier.getComponents<AudioSource>()[0];
  EXPECT_EQ(steps.spatialBlend, 1.f);
  EXPECT_EQ(steps.maxDistance, 10.f);
  EXPECT_EQ(steps.dopplerLevel, 0.f);
  EXPECT_EQ(steps.rolloffMode, RolloffMode::Linear);
  EXPECT_FLOAT_EQ(steps.volume, 0.5f);
  EXPECT_FLOAT_EQ(soldier.getComponents<AudioSource>()[1]->volume, 0.7f);
}

TEST_F(AISpawnTest, ASoldierOffTheMeshSaysSoOnceAndStaysStranded) {
  loadLevel(soldier("Stray", "[300, 0, 300]"));
  seconds(1.0);
  // The lines are counted, because a mere search would not notice a message repeated on later
  // passes.
  int lines = 0;
  for (const LogLine& line : log().lines())
    lines += line.text ==
             "<color=red>NPC can't find Navmesh:</color> Please bake Navmesh for this scene or reposition NPC closer "
             "to navmesh.";
  EXPECT_EQ(lines, 1);
  EXPECT_STREQ(ai("Stray").stateName(), "Stranded");
  // Unlike a soldier removed by the spawn roll, a stranded one stays registered.
  EXPECT_EQ(NpcRegistry::find()->agents().size(), 1u);
}

TEST_F(AISpawnTest, AWatcherStandsWatchAndAPatrollerPatrolsAfterTheSpawn) {
  loadLevel(soldier("Watcher", "[0, 0, 0]") + "," + soldier("Walker", "[10, 0, 0]", R"("waypointGroup": "route")") +
            R"(,
    {"name": "Route", "id": "route", "components": [{"type": "WaypointGroup", "wayPoints": ["wp0", "wp1"]}],
     "children": [{"id": "wp0", "name": "wp0", "position": [10, 0, 5]}, {"id": "wp1", "name": "wp1", "position": [10, 0, 15]}]})");
  EXPECT_STREQ(ai("Watcher").stateName(), "Spawning");
  seconds(0.5);
  EXPECT_STREQ(ai("Watcher").stateName(), "Watching");
  EXPECT_STREQ(ai("Walker").stateName(), "Patrolling");
  EXPECT_EQ(AIProbe(ai("Walker")).curWayPoint().get(), engine().findAny("wp0"));
  // A patroller's start position is its first waypoint, not the point at z 0 where it was placed.
  EXPECT_EQ(AIProbe(ai("Walker")).startPosition(), glm::vec3(10, 0, 5));
}

TEST_F(AISpawnTest, AHuntersFactionAndRangeAreFixedWhateverTheDesignerSet) {
  // Faction 3 and range 10 differ from the fixed values 2 and 2048, so the checks prove that both
  // were overwritten.
  loadLevel(soldier("Hunter", "[0, 0, 0]", R"("huntPlayer": true, "factionNum": 3, "attackRange": 10)"));
  seconds(0.5);
  AI& hunter = ai("Hunter");
  EXPECT_EQ(hunter.factionNum, 2);
  EXPECT_EQ(hunter.ranges.attackRange, 2048.f);
  EXPECT_EQ(hunter.target.get(), engine().findAny("player"));
  EXPECT_STREQ(hunter.stateName(), "Hunting");
}

// A stepInterval of -1 is what standing still gives; the other values are the walk and run step
// times set in the level.
struct SpeedCase {
  const char* name;
  float speed;
  bool shotRunning;
  int animState;  // -1: left as it was
  float stepInterval;
};

class SetSpeedTest : public AISpawnTest, public ::testing::WithParamInterface<SpeedCase> {};

TEST_P(SetSpeedTest, PicksTheAnimationStateByStrictComparisons) {
  const SpeedCase& c = GetParam();
  loadLevel(soldier("Soldier", "[0, 0, 0]", R"("walkSpeed": 1, "walkStepTime": 0.6, "runStepTime": 0.3)"));
  seconds(0.5);
  AI& soldier = ai("Soldier");
  Animator& animator = *AIProbe(soldier).AnimatorComponent();
  ASSERT_TRUE(AIProbe(soldier).agent()->setDestination({0, 0, 20}));
  // 7 is none of the states SetSpeed is expected to pick here (0, 1, 2), so finding it afterwards
  // means the state was left alone.
  animator.setInteger("AnimState", 7);
  // An unfinished attack stands for a shot in progress.
  AIProbe(soldier).attackFinished() = !c.shotRunning;
  soldier.SetSpeed(c.speed);
  EXPECT_EQ(animator.getInteger("AnimState"), c.animState < 0 ? 7 : c.animState);
  EXPECT_FLOAT_EQ(AIProbe(soldier).stepInterval(), c.stepInterval);
}

// With walkSpeed 1, a speed of 1.01 runs but exactly 1 still walks. At speed 0 during a shot the
// animation state is kept, yet the step interval still becomes -1.
INSTANTIATE_TEST_SUITE_P(Speeds, SetSpeedTest,
                         ::testing::Values(SpeedCase{"AboveWalkRuns", 1.01f, false, 2, 0.3f},
                                           SpeedCase{"ExactlyWalkWalks", 1.f, false, 1, 0.6f},
                                           SpeedCase{"SlowWalks", 0.2f, false, 1, 0.6f},
                                           SpeedCase{"ZeroIdles", 0.f, false, 0, -1.f},
                                           SpeedCase{"ZeroDuringAShotKeepsTheState", 0.f, true, -1, -1.f}),
                         [](const auto& row) { return std::string(row.param.name); });

TEST_F(AISpawnTest, OnlyASeparateModelObjectGetsTheYawRoutineAndItStartsAtTheIdleYaw) {
  // The two yaws have opposite signs, so the angle at the end tells which of them the model turned
  // to. objectWithAnims names the child object, which turns separately from the soldier.
  loadLevel(soldier("Soldier", "[0, 0, 0]", R"("objectWithAnims": "model", "idleYaw": 30, "movingYaw": -30)",
                    "[0, 0, 0]", R"(, "children": [{"id": "model", "name": "model"}])"));
  seconds(0.2);  // spawned; no speed change yet, so the step interval is 0 and the yaw heads for idle
  EXPECT_EQ(AIProbe(ai("Soldier")).stepInterval(), -1.f);
  seconds(0.3);
  EXPECT_NEAR(object("model").transform().localEulerAngles().y, 30.f, 0.01f);
}

}  // namespace
}  // namespace sl::testing
