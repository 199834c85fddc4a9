/*
 * Checks how the player's posture (crouching, sprinting, leaning) changes what a soldier finds,
 * sees and aims at. The tests write the posture straight into the player's disabled BodyMovement
 * through BodyProbe, then let the soldier's own loop run or call CanSeeTarget themselves. A frame
 * has to pass between a change of posture and the call that should notice it.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "NpcFixture.h"
#include "npc/AIProbe.h"
#include "platform/engine/Time.h"
#include "platform/fps/BodyMovement.h"
#include "platform/fps/BodyProbe.h"
#include "platform/fps/NpcRegistry.h"

namespace sl::testing {
namespace {

// The player here has a body (held still: its fields are set by the test) with a leaning head.
class AIPlayerSideTest : public NpcTest {
protected:
  // The component text starts with a comma because it continues the player's component list; the
  // head is a separate child object that the lean fields name by id.
  void loadWithBody(const std::string& soldiers, const std::string& playerAt) {
    loadLevel(soldiers, playerAt,
              R"(, {"type": "BodyMovement", "enabled": false, "leanObject": "head", "leanCollider": "head"})",
              R"({"id": "head", "name": "head", "position": [0.45, 1.5, 0],
                  "components": [{"type": "SphereCollider", "radius": 0.15}]})");
    BodyProbe(body()).capsuleHeight() = 1.8f;
  }
  // Call only after loadWithBody, which gives the player this component.
  BodyMovement& body() { return *object("player").getComponent<BodyMovement>(); }
};

TEST_F(AIPlayerSideTest, ACrouchedPlayerFifteenUnitsAwayIsNotFoundAndAStandingOneIs) {
  // An attackRange of 30 keeps the player at 15 well in range, so only the crouch can hide it.
  loadWithBody(soldier("Soldier", "[0, 0, 0]", R"("factionNum": 2, "attackRange": 30)"), "[0, 0, 15]");
  AI& soldier = ai("Soldier");
  BodyProbe(body()).crouched() = true;
  seconds(2.0);
  EXPECT_FALSE(soldier.target);
  BodyProbe(body()).crouched() = false;
  seconds(1.0);
  EXPECT_EQ(soldier.target.get(), &object("player"));
}

TEST_F(AIPlayerSideTest, ASprintingPlayerIsSeenEvenBehindTheSoldier) {
  loadWithBody(soldier("Soldier", "[0, 0, 0]", R"("factionNum": 2)"), "[0, 0, -10]");
  // Waits out the first second after the spawn, in which nothing is seen.
  seconds(1.2);
  AI& soldier = ai("Soldier");
  soldier.target = &object("player");
  soldier.targetEyeHeight = 0.45f;
  soldier.CanSeeTarget();
  EXPECT_FALSE(AIProbe(soldier).targetVisible());
  EXPECT_TRUE(soldier.playerIsBehind);
  BodyProbe(body()).sprinting() = true;
  frames(1);  // a new frame: the soldiers read the player once a frame
  soldier.CanSeeTarget();
  EXPECT_TRUE(AIProbe(soldier).targetVisible());
}

TEST_F(AIPlayerSideTest, ALeaningPlayerIsAimedAtThroughTheHeadOnlyBeyondTwoUnitsAndWhileAlarmed) {
  loadWithBody(soldier("Soldier", "[0, 0, 0]", R"("factionNum": 2)"), "[0, 0, 10]");
  seconds(1.2);
  AI& soldier = ai("Soldier");
  GameObject& head = object("head");
  // Returns the target because CanSeeTarget may swap it between the player and the head; each look
  // starts from what the last one left.
  auto look = [&] {
    frames(1);
    soldier.CanSeeTarget();
    return soldier.target.get();
  };
  soldier.target = &object("player");
  BodyProbe(body()).leanAmount() = 0.5f;
  EXPECT_EQ(look(), &object("player"));  // leaning, but neither hit nor heard

  soldier.heardPlayer = true;
  EXPECT_EQ(look(), &head);
  EXPECT_EQ(soldier.targetEyeHeight, 0.f);
  EXPECT_TRUE(AIProbe(soldier).pursueTarget());

  // A lean of 0.05 is too slight to count, so the target and its eye height go back to the
  // player's.
  BodyProbe(body()).leanAmount() = 0.05f;
  EXPECT_EQ(look(), &object("player"));
  EXPECT_FLOAT_EQ(soldier.targetEyeHeight, 0.45f);

  BodyProbe(body()).leanAmount() = 0.5f;
  EXPECT_EQ(look(), &head);
  object("player").transform().setPosition(soldier.transform().position() +
                                           glm::vec3(0, 1.0f, 1.0f));  // 1 unit from the eye
  EXPECT_EQ(look(), &object("player"));
}

}  // namespace
}  // namespace sl::testing
