/*
 * Hits a soldier of 100 hit points, built from a small scene, and checks what follows: the points
 * left, the kill report, the listeners, the death pose and the collider. Most hits go through the
 * fixture's helper as the player's shots; tests that need another kind of hit call applyDamage
 * themselves. A death comes back through the killReport hook, which the fixture uses to collect
 * names for the tests to count.
 */
#include "platform/fps/Damageable.h"

#include <cmath>
#include <limits>

#include <gtest/gtest.h>

#include "platform/anim/AnimRegistration.h"
#include "platform/anim/Animator.h"
#include "platform/engine/Content.h"
#include "platform/engine/Time.h"
#include "platform/fps/BodyPartDamage.h"
#include "platform/fps/FpsRegistration.h"
#include "platform/fps/GameHooks.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/PhysicsRegistration.h"
#include "testing/EngineFixture.h"

namespace sl::testing {
namespace {

class DamageableTest : public EngineTest {
protected:
  // The component types are registered and the content directory set before the scene loads, since
  // the scene refers to both the components and the "Soldier" controller by name.
  DamageableTest() {
    registerAnimComponents();
    registerPhysicsComponents();
    registerFpsComponents();
    Content::setDirectory(std::filesystem::path(SIGHTLINE_SOURCE_DIR) / "content");
    gameHooks().killReport = [this](Damageable& killed) { reports.push_back(killed.name()); };
    loadScene(R"({"objects": [{"name": "Soldier", "layer": 13, "components": [
      {"type": "Animator", "controller": "Soldier"},
      {"type": "CapsuleCollider", "radius": 0.35, "height": 1.8, "center": [0, 0.9, 0]},
      {"type": "Damageable", "initialHitPoints": 100}]}]})");
    frames(1);
    soldier = engine().findAny("Soldier");
    body = soldier->getComponent<Damageable>();
  }

  // The attacker is put ten units back along the shot, so that direction and position agree: with
  // the default +z the shot comes from 10 units behind the soldier's z.
  void hit(float damage, glm::vec3 direction = {0, 0, 1}) {
    body->applyDamage({.damage = damage,
                       .direction = direction,
                       .attackerPosition = soldier->transform().position() - direction * 10.f,
                       .byPlayer = true});
  }

  GameObject* soldier = nullptr;
  Damageable* body = nullptr;
  std::vector<std::string> reports;
};

struct HitCase {
  const char* name;
  std::vector<float> damages;
  // Serves as the dead flag too: the test expects isDead() exactly where this is 1.
  int reports;
  float hitPointsLeft;
};

class DamageSequenceTest : public DamageableTest, public ::testing::WithParamInterface<HitCase> {};

TEST_P(DamageSequenceTest, ReportsTheDeathOnceOnTheHitThatTakesHitPointsToZero) {
  const HitCase& c = GetParam();
  // Every hit is sent, even after a lethal one. For {99, 80, 80} the points go 100, 1, 0 and stay
  // at 0: the second hit stops at zero instead of -79 and reports, and the third adds no report.
  for (float damage : c.damages) hit(damage);
  EXPECT_EQ(static_cast<int>(reports.size()), c.reports);
  EXPECT_FLOAT_EQ(body->hitPoints, c.hitPointsLeft);
  EXPECT_EQ(body->isDead(), c.reports == 1);
}

INSTANTIATE_TEST_SUITE_P(Hits, DamageSequenceTest,
                         ::testing::Values(HitCase{"ExactlyLethal", {100.f}, 1, 0.f},
                                           HitCase{"SecondShotOnTheBody", {100.f, 50.f}, 1, 0.f},
                                           HitCase{"FarMoreThanLeft", {5000.f}, 1, 0.f},
                                           HitCase{"TwoWounds", {40.f, 60.f}, 1, 0.f},
                                           HitCase{"WoundedOnly", {30.f, 0.f}, 0, 70.f},
                                           HitCase{"OverkillAfterWound", {99.f, 80.f, 80.f}, 1, 0.f}),
                         [](const auto& row) { return std::string(row.param.name); });

TEST_F(DamageableTest, ReportComesBeforeTheDeathHandling) {
  // Each flag starts at the opposite of what is expected, so a hook or listener that never ran
  // fails the test.
  bool deadPoseDuringReport = true, colliderDuringReport = false, listenerDuringReport = true;
  bool listenerRan = false;
  body->addDeathListener([&](Damageable&) { listenerRan = true; });
  // Takes the place of the fixture's hook, so the names are not collected in this test.
  gameHooks().killReport = [&](Damageable&) {
    deadPoseDuringReport = soldier->getComponent<Animator>()->getBool("Dead");
    colliderDuringReport = soldier->getComponent<CapsuleCollider>()->enabled();
    listenerDuringReport = listenerRan;
  };
  hit(100.f, {1, 0, 0});
  EXPECT_FALSE(deadPoseDuringReport);
  EXPECT_TRUE(colliderDuringReport);
  EXPECT_FALSE(listenerDuringReport);
  EXPECT_TRUE(listenerRan);
  EXPECT_TRUE(soldier->getComponent<Animator>()->getBool("Dead"));
  EXPECT_FALSE(soldier->getComponent<CapsuleCollider>()->enabled());
  // Turned towards the shot, so the body falls away from it.
  glm::vec3 forward = soldier->transform().forward();
  EXPECT_NEAR(forward.x, -1.f, 1e-4f);
  // The "Dead" flag is set within the hit itself, but the animator needs frames to move on to the
  // state.
  frames(30);
  EXPECT_EQ(soldier->getComponent<Animator>()->currentStateName(), "dead");
}

TEST_F(DamageableTest, ReactivatingADeadCharacterNeitherRefillsNorReportsAgain) {
  hit(100.f);
  // Switching the object off and on must not fill the points up again from initialHitPoints, or
  // the second hit would kill, and report, a second time.
  soldier->setActive(false);
  soldier->setActive(true);
  frames(1);
  hit(100.f);
  EXPECT_FLOAT_EQ(body->hitPoints, 0.f);
  EXPECT_EQ(reports.size(), 1u);
}

TEST_F(DamageableTest, CopiesStartWithTheirOwnFullHitPoints) {
  hit(60.f);
  GameObject* copy = engine().instantiate(*soldier);
  // The original has 40 left. The copy already reads 100 with no frame run in between, so the
  // wound is not carried over.
  EXPECT_FLOAT_EQ(copy->getComponent<Damageable>()->hitPoints, 100.f);
}

TEST_F(DamageableTest, NegativeOrNonNumberDamageIsRefusedWithAWarning) {
  // NaN needs its own row: every comparison with it is false, so a plain test for damage below
  // zero would let it through and turn the hit points into NaN.
  for (float damage : {-20.f, std::numeric_limits<float>::quiet_NaN(), -std::numeric_limits<float>::infinity()}) {
    // Cleared for each value, so that the last line looked at below belongs to this hit.
    log().clear();
    hit(damage);
    EXPECT_FLOAT_EQ(body->hitPoints, 100.f) << damage;
    ASSERT_FALSE(log().lines().empty()) << damage;
    EXPECT_EQ(log().lines().back().level, LogLevel::Warning);
    EXPECT_NE(log().lines().back().text.find("\"Soldier\""), std::string::npos);
  }
  EXPECT_TRUE(reports.empty());
}

TEST_F(DamageableTest, EveryHitNotesItsTimeAndAttackerAndIsSeenBeforeItsDamage) {
  GameObject* shooter = engine().createObject("Shooter");
  float hitPointsSeen = -1.f;
  body->addHitListener([&](Damageable& hurt, const HitRecord&) { hitPointsSeen = hurt.hitPoints; });
  // Lets the clock move away from its start, so that a time that was never noted can't pass for
  // the right one.
  seconds(2.0);
  body->applyDamage({.damage = 30.f, .attacker = shooter, .byPlayer = true});
  EXPECT_FLOAT_EQ(hitPointsSeen, 100.f);
  EXPECT_FLOAT_EQ(body->attackedTime, Time::time());
  EXPECT_EQ(body->attacker.get(), shooter);
  // An unknown attacker leaves the last known one.
  body->applyDamage({.damage = 10.f});
  EXPECT_EQ(body->attacker.get(), shooter);
}

// Only the first row meets all three conditions: from behind, by the player, not an explosion.
// There 80 * 1.5 = 120 leaves -20, while the others take the plain 80 and keep 20.
struct BehindCase {
  const char* name;
  bool behind, byPlayer, byExplosion;
  float hitPointsLeft;
};

class BehindDamageTest : public DamageableTest, public ::testing::WithParamInterface<BehindCase> {};

TEST_P(BehindDamageTest, ThePlayersShotsFromBehindDealExtraAndMayGoBelowZero) {
  const BehindCase& c = GetParam();
  body->attackerBehind = c.behind;
  body->behindDamageMultiplier = 1.5f;
  body->applyDamage({.damage = 80.f, .byPlayer = c.byPlayer, .byExplosion = c.byExplosion});
  EXPECT_FLOAT_EQ(body->hitPoints, c.hitPointsLeft);
  EXPECT_EQ(reports.size(), c.hitPointsLeft <= 0.f ? 1u : 0u);
}

INSTANTIATE_TEST_SUITE_P(Hits, BehindDamageTest,
                         ::testing::Values(BehindCase{"FromBehind", true, true, false, -20.f},
                                           BehindCase{"FromTheFront", false, true, false, 20.f},
                                           BehindCase{"ByAnotherSoldier", true, false, false, 20.f},
                                           BehindCase{"ByAnExplosion", true, true, true, 20.f}),
                         [](const auto& row) { return std::string(row.param.name); });

TEST_F(DamageableTest, ABodyPartPassesItsShareOfTheHitNamingItself) {
  GameObject* head = engine().createObject("head");
  // Being a child of the soldier is the only link the test gives the head to the body that must
  // take its damage.
  head->transform().setParent(&soldier->transform(), false);
  auto* part = head->addComponent<BodyPartDamage>();
  part->part = "head";
  part->multiplier = 2.5f;
  GameObject* partSeen = nullptr;
  body->addHitListener([&](Damageable&, const HitRecord& hit) { partSeen = hit.bodyPart.get(); });
  // 20 * 2.5 = 50, which leaves 50 of the 100.
  part->applyDamage({.damage = 20.f});
  EXPECT_FLOAT_EQ(body->hitPoints, 50.f);
  EXPECT_EQ(partSeen, head);
}

}  // namespace
}  // namespace sl::testing
