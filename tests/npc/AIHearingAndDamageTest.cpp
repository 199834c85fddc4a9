/*
 * Checks what makes a soldier notice an enemy it cannot see, namely gunfire and being hit, and
 * what its death shuts down. The hearing tests write the times of shots and drops straight into
 * the player's or foe's components, then call CanSeeTarget and read the flags it leaves on the AI.
 * The damage tests send a HitRecord through Damageable and look at the soldier at once. The
 * hearing tests let the first second after the spawn pass, since nothing is heard in it, except
 * for the one that checks exactly this.
 */
#include <gtest/gtest.h>

#include <cmath>

#include <glm/geometric.hpp>

#include "NpcFixture.h"
#include "npc/AIProbe.h"
#include "platform/engine/Time.h"
#include "platform/fps/BodyMovement.h"
#include "platform/fps/BodyProbe.h"
#include "platform/fps/Damageable.h"
#include "platform/fps/NpcRegistry.h"
#include "platform/fps/Weapon.h"
#include "platform/fps/WeaponInventory.h"
#include "platform/fps/WeaponProbe.h"
#include "platform/nav/NavAgent.h"

namespace sl::testing {
namespace {

class AIHearingAndDamageTest : public NpcTest {
protected:
  // A soldier at the origin facing away from the player, who carries one rifle.
  // With `body` the player has a body movement held still, whose fields the test sets.
  AI& listener(float playerDistance, bool silent, bool body = false) {
    // The soldier is turned 180 degrees from the player, so sight cannot be what finds the target.
    // The body text begins with a comma because it is appended to the player's existing
    // components.
    loadLevel(
        soldier("Soldier", "[0, 0, 0]", R"("factionNum": 2, "listenRange": 30, "attackRange": 10)", "[0, 180, 0]"),
        "[0, 0, " + std::to_string(playerDistance) + "]", body ? R"(, {"type": "BodyMovement", "enabled": false})" : "",
        R"({"id": "holder", "name": "holder", "components": [{"type": "WeaponInventory", "weaponOrder": ["rifle"]}],
                  "children": [{"id": "rifle", "name": "rifle",
                                "components": [{"type": "Weapon", "hasWeapon": true, "magazineSize": 5, "silent": )" +
            std::string(silent ? "true" : "false") + "}]}]}");
    // The movement component is disabled, so the test supplies the capsule height itself.
    if (body) BodyProbe(*object("player").getComponent<BodyMovement>()).capsuleHeight() = 1.8f;
    AI& soldier = ai("Soldier");
    // Points the soldier at the holder whose rifle the tests alter; the shots it listens for are
    // read from there.
    AIProbe(soldier).weaponObj() = &object("holder");
    return soldier;
  }
  Weapon& rifle() { return *object("rifle").getComponent<Weapon>(); }
  // Nothing is stepped here, so what a test reads straight after a hit was done inside
  // applyDamage.
  void hit(float damage, GameObject* attacker, bool byPlayer = true, bool byExplosion = false) {
    HitRecord record;
    record.damage = damage;
    record.attacker = attacker;
    record.byPlayer = byPlayer;
    record.byExplosion = byExplosion;
    object("Soldier").getComponent<Damageable>()->applyDamage(record);
  }
};

struct HearingCase {
  const char* name;
  float distance;
  bool silent;
  float secondsAfterFiring;
  bool heard;
};

class HearingTest : public AIHearingAndDamageTest, public ::testing::WithParamInterface<HearingCase> {};

TEST_P(HearingTest, ALoudShotIsHeardForTwoSecondsWithinTheListenRange) {
  const HearingCase& c = GetParam();
  AI& soldier = listener(c.distance, c.silent);
  seconds(1.5);
  // No shot is fired: the rifle's last firing time is simply set back. The frame that follows adds
  // about 0.017 s, so the 1.95 row is judged near 1.97, still under two seconds, and the 2.05 row
  // stays above.
  WeaponProbe(rifle()).fireStartTime() = Time::time() - c.secondsAfterFiring;
  frames(1);
  // Called for its effect on heardPlayer, target and timeout; the result is not needed.
  soldier.CanSeeTarget();
  EXPECT_EQ(soldier.heardPlayer, c.heard);
  // Compares two truths, so a shot that goes unheard must also leave the player untargeted.
  EXPECT_EQ(soldier.target.get() == &object("player"), c.heard);
  if (c.heard) {
    // A heard shot is remembered for 6 seconds, kept as the moment at which the memory ends.
    EXPECT_NEAR(AIProbe(soldier).timeout(), Time::time() + 6.f, 1.5f / 60.f);
  }
}

INSTANTIATE_TEST_SUITE_P(Shots, HearingTest,
                         ::testing::Values(HearingCase{"Loud", 20.f, false, 0.5f, true},
                                           HearingCase{"LoudAlmostTwoSecondsAgo", 20.f, false, 1.95f, true},
                                           HearingCase{"LoudOverTwoSecondsAgo", 20.f, false, 2.05f, false},
                                           HearingCase{"Silent", 20.f, true, 0.5f, false},
                                           HearingCase{"BeyondTheListenRange", 31.f, false, 0.5f, false}),
                         [](const auto& row) { return std::string(row.param.name); });

TEST_F(AIHearingAndDamageTest, NothingIsHeardInTheFirstSecondAfterTheSpawn) {
  AI& soldier = listener(20.f, false);
  // Only 0.2 s after the spawn; the same loud shot at 20 units is heard once a second has gone by.
  seconds(0.2);
  WeaponProbe(rifle()).fireStartTime() = Time::time();
  frames(1);
  soldier.CanSeeTarget();
  EXPECT_FALSE(soldier.heardPlayer);
}

struct DropCase {
  const char* name;
  float secondsAfterDrop;
  bool heard;
};

class DropWindowTest : public AIHearingAndDamageTest, public ::testing::WithParamInterface<DropCase> {};

TEST_P(DropWindowTest, NoShotIsHeardWithinTwoAndAHalfSecondsOfADrop) {
  const DropCase& c = GetParam();
  AI& soldier = listener(20.f, false, true);
  seconds(1.5);
  // The drop window is 2.5 s. With the extra frame the rows are judged near 2.42 and 2.62, on
  // either side of it.
  BodyProbe(*object("player").getComponent<BodyMovement>()).dropTime() = Time::time() - c.secondsAfterDrop;
  // A loud shot half a second old at 20 units would normally be heard, so the drop alone decides
  // the outcome.
  WeaponProbe(rifle()).fireStartTime() = Time::time() - 0.5f;
  frames(1);
  soldier.CanSeeTarget();
  EXPECT_EQ(soldier.heardPlayer, c.heard);
}

INSTANTIATE_TEST_SUITE_P(Drops, DropWindowTest,
                         ::testing::Values(DropCase{"JustInsideTheWindow", 2.4f, false},
                                           DropCase{"JustAfterIt", 2.6f, true}),
                         [](const auto& row) { return std::string(row.param.name); });

// Two hostile soldiers 20 units apart with a wall between them; each takes the other as target.
class TargetFireTest : public AIHearingAndDamageTest {
protected:
  // The player stands 70 units behind the soldier, leaving the foe as the nearer enemy. The
  // function returns void because the ASSERT macros require it.
  void loadFoes() {
    loadLevel(soldier("Soldier", "[0, 0, 0]", R"("factionNum": 2)") + "," +
                  soldier("Foe", "[0, 0, 20]", R"("factionNum": 3)", "[0, 180, 0]") + R"(,
      {"name": "Wall", "position": [0, 1.5, 10],
       "components": [{"type": "BoxCollider", "size": [12, 3, 1], "navigationStatic": true}]})",
              "[0, 0, -70]");
    seconds(1.5);
    ASSERT_EQ(ai("Soldier").target.get(), &object("Foe"));
    ASSERT_FALSE(AIProbe(ai("Soldier")).targetVisible());
  }
  float foeDistance() {
    return glm::distance(object("Soldier").transform().position(), object("Foe").transform().position());
  }
  // Leaves attackTime two seconds ahead, the same trace a real shot leaves, without spending
  // ammunition or hurting anyone.
  void foeFires() { ai("Foe").attackTime = Time::time() + 2.f; }
};

TEST_F(TargetFireTest, TheFireOfTheUnseenTargetIsHeardOnlyNearerThanTheListenRange) {
  loadFoes();
  AI& soldier = ai("Soldier");
  foeFires();
  // The comparison is strict: a range equal to the distance hears nothing, and the next float
  // above it does.
  soldier.listenRange = foeDistance();
  soldier.CanSeeTarget();
  EXPECT_FALSE(AIProbe(soldier).heardTarget());

  soldier.listenRange = std::nextafter(foeDistance(), 100.f);
  soldier.CanSeeTarget();
  EXPECT_TRUE(AIProbe(soldier).heardTarget());
  // The tolerance can be tight here because no frame runs between the call and the check.
  EXPECT_NEAR(AIProbe(soldier).timeout(), Time::time() + 6.f, 1e-4f);
}

TEST_F(TargetFireTest, AHeardTargetIsAttackedAndItsDeathEndsTheHearing) {
  loadFoes();
  AI& soldier = ai("Soldier");
  const float startZ = soldier.transform().position().z;
  foeFires();
  // CanSeeTarget is not called by hand this time, so the soldier's own routine has to notice the
  // shot within half a second.
  ASSERT_TRUE(runUntil([&] { return std::string(soldier.stateName()) == "Attacking"; }, 0.5));
  EXPECT_TRUE(AIProbe(soldier).heardTarget());
  seconds(1.0);
  EXPECT_GT(soldier.transform().position().z, startZ + 1.f) << "the soldier should run toward the foe it heard";

  HitRecord lethal;
  lethal.damage = 500.f;
  object("Foe").getComponent<Damageable>()->applyDamage(lethal);
  // Asked right after the death with no frame between, so this call itself must drop the target,
  // its AI component and the hearing.
  soldier.CanSeeTarget();
  EXPECT_FALSE(AIProbe(soldier).heardTarget());
  EXPECT_FALSE(soldier.target);
  EXPECT_FALSE(soldier.TargetAIComponent);
}

TEST_F(AIHearingAndDamageTest, AHurtSoldierTakesThePlayerWhoShotItAsItsTarget) {
  AI& soldier = listener(20.f, false);
  seconds(1.5);
  hit(30.f, &object("player"));  // 100 -> 70: not yet hurt enough
  EXPECT_FALSE(soldier.damaged);
  EXPECT_NEAR(soldier.attackedTime, Time::time(), 1e-4f);
  // The threshold is compared with the health before the hit, which is why the hit that brings it
  // down to 60 changes nothing and the next one does.
  hit(10.f, &object("player"));  // 70 -> 60: 70 was not below 65
  EXPECT_FALSE(soldier.damaged);
  hit(10.f, &object("player"));  // 60 was below 65
  EXPECT_TRUE(soldier.damaged);
  EXPECT_TRUE(soldier.playerAttacked);
  EXPECT_EQ(soldier.target.get(), &object("player"));
}

TEST_F(AIHearingAndDamageTest, ExplosionsAndFriendlyFireLeaveTheTargetAlone) {
  AI& soldier = listener(20.f, false);
  seconds(1.5);
  soldier.ignoreFriendlyFire = true;
  hit(40.f, &object("player"));
  // If friendly fire counted, this hit would find the health at 100 - 40 = 60, under 65, and mark
  // the soldier as damaged.
  hit(10.f, &object("player"));
  EXPECT_FALSE(soldier.damaged);
  soldier.ignoreFriendlyFire = false;
  // The last argument marks the hit as an explosion, though the player is still named as the
  // attacker.
  hit(10.f, &object("player"), true, true);
  EXPECT_FALSE(soldier.damaged);
}

TEST_F(AIHearingAndDamageTest, ADeadSoldierLeavesTheRegistryAndStopsEverything) {
  AI& soldier = listener(20.f, false);
  seconds(1.5);
  ASSERT_EQ(NpcRegistry::find()->agents().size(), 1u);
  hit(200.f, &object("player"));
  // Read before another frame runs, so the soldier must leave the registry as part of the lethal
  // hit.
  EXPECT_TRUE(NpcRegistry::find()->agents().empty());
  EXPECT_FALSE(soldier.enabled());
  EXPECT_FALSE(object("Soldier").getComponent<NavAgent>()->enabled());
  EXPECT_STREQ(soldier.stateName(), "Dead");
  const glm::vec3 at = soldier.transform().position();
  // Two seconds would reveal a routine or agent still moving the body, so the position is compared
  // exactly.
  seconds(2.0);
  EXPECT_EQ(soldier.transform().position(), at);
}

}  // namespace
}  // namespace sl::testing
