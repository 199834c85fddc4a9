#include <gtest/gtest.h>

#include <glm/geometric.hpp>

#include "NpcFixture.h"
#include "npc/AIProbe.h"
#include "platform/anim/Animator.h"
#include "platform/engine/Time.h"
#include "platform/fps/NpcAttack.h"
#include "platform/nav/NavAgent.h"

namespace sl::testing {
namespace {

// The player on a post 4 high and 1 across that nobody climbs; in front of it, 11 units out, a
// wall 1.5 high that a soldier can duck behind and shoot over. The hunter has a head to hit.
class AICoverTest : public NpcTest {
protected:
  void SetUp() override {
    loadLevel(soldier("Hunter", "[0, 0, -30]", R"("huntPlayer": true)", "[0, 0, 0]",
                      R"(, "children": [{"name": "head", "position": [0, 1.65, 0],
                          "components": [{"type": "SphereCollider", "radius": 0.14}, {"type": "BodyPartDamage"}]}])") +
                  R"(,
    {"name": "Perch", "position": [0, 2, 0],
     "components": [{"type": "BoxCollider", "size": [1, 4, 1], "navigationStatic": true}]},
    {"name": "LowWall", "position": [0, 0.75, -10.5],
     "components": [{"type": "BoxCollider", "size": [10, 1.5, 0.5], "navigationStatic": true}]})",
              "[0, 4, 0]");
  }
  AI& hunter() { return ai("Hunter"); }
  NpcAttack& rifle() { return *object("Hunter").getComponent<NpcAttack>(); }
  float headHeight() { return engine().findAny("head")->transform().localPosition().y; }
  // Once it has chosen its covered point, puts it there (on its way it stops to shoot wherever
  // it first sees the player, as the attack does) and lets it fire.
  bool takeCover() {
    if (!runUntil([&] { return hunter().firingPosition().chosen().has_value(); }, 20.0)) return false;
    if (!hunter().firingPosition().covered()) return false;
    AIProbe(hunter()).agent()->warp(*hunter().firingPosition().chosen());
    const int shots = rifle().shotsFired;
    return runUntil([&] { return rifle().shotsFired > shots; }, 10.0);
  }
};

TEST_F(AICoverTest, AtACoveredPositionItDucksWhileReloadingAndRisesToShoot) {
  ASSERT_TRUE(takeCover()) << hunter().stateName();
  EXPECT_LT(hunter().firingPosition().chosen()->z, -10.5f);  // behind the wall
  rifle().ammo = 1;                                          // the next shot empties the magazine
  ASSERT_TRUE(runUntil([&] { return rifle().reloading(); }, 5.0));
  frames(20);
  EXPECT_TRUE(hunter().crouched());
  EXPECT_STREQ(hunter().stateName(), "Crouching");
  EXPECT_NEAR(headHeight(), 1.15f, 1e-4f);
  EXPECT_TRUE(object("Hunter").getComponent<Animator>()->getBool("Crouch"));
  EXPECT_LT(hunter().currentEyeHeight(), hunter().eyeHeight);  // its eye is down behind the wall too
  const int shots = rifle().shotsFired;
  ASSERT_TRUE(runUntil([&] { return rifle().shotsFired > shots; }, 6.0));
  EXPECT_FALSE(hunter().crouched());
  EXPECT_NEAR(headHeight(), 1.65f, 1e-4f);
}

TEST_F(AICoverTest, AHitDucksItForAMomentAndASecondHitThereSendsItElsewhere) {
  ASSERT_TRUE(takeCover()) << hunter().stateName();
  const glm::vec3 first = *hunter().firingPosition().chosen();
  hunter().attackedTime = Time::time();
  frames(20);
  EXPECT_TRUE(hunter().crouched());
  seconds(1.5);
  EXPECT_FALSE(hunter().crouched());
  EXPECT_TRUE(hunter().firingPosition().chosen() == first) << "one hit is not enough to move";
  hunter().attackedTime = Time::time();
  ASSERT_TRUE(runUntil(
      [&] { return hunter().firingPosition().chosen() && *hunter().firingPosition().chosen() != first; }, 5.0));
  EXPECT_GE(glm::distance(*hunter().firingPosition().chosen(), first), 2.f);
  // And it goes there.
  const glm::vec3 next = *hunter().firingPosition().chosen();
  EXPECT_TRUE(runUntil([&] { return glm::distance(hunter().transform().position(), next) < 1.f; }, 10.0));
}

TEST_F(AICoverTest, ItLeavesAPositionWhoseCoverNoLongerHidesItCrouched) {
  ASSERT_TRUE(takeCover()) << hunter().stateName();
  const glm::vec3 first = *hunter().firingPosition().chosen();
  seconds(2.0);
  ASSERT_TRUE(hunter().firingPosition().chosen() == first);
  // As if the player had come round it: the crouched soldier is in the open.
  object("LowWall").setActive(false);
  EXPECT_TRUE(runUntil([&] { return hunter().firingPosition().relocating(); }, 3.0));
}

}  // namespace
}  // namespace sl::testing
