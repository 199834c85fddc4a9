#include "platform/fps/NpcAttack.h"

#include <gtest/gtest.h>

#include "NpcFixture.h"
#include "platform/engine/Time.h"
#include "platform/fps/CaptionService.h"
#include "platform/fps/PlayerBody.h"
#include "platform/render/MeshRenderer.h"

namespace sl::testing {
namespace {

class NpcAttackTest : public NpcTest {
protected:
  // A soldier at the origin aiming at the player 10 units ahead, with its loops stopped so only
  // the rifle acts.
  AI& aimedSoldier(const std::string& extra = "") {
    loadLevel(soldier("Soldier", "[0, 0, 0]", R"("factionNum": 2)", "[0, 0, 0]") + extra, "[0, 0, 10]",
              R"(, {"type": "PlayerBody", "initialHitPoints": 100})");
    seconds(0.5);
    AI& soldier = ai("Soldier");
    soldier.stopAllRoutines();
    soldier.setEnabled(false);
    soldier.target = &object("player");
    soldier.lastVisibleTargetPosition = object("player").transform().position() + glm::vec3(0, 0.9f, 0);
    return soldier;
  }
  NpcAttack& rifle() { return *object("Soldier").getComponent<NpcAttack>(); }
  PlayerBody& body() { return *object("player").getComponent<PlayerBody>(); }
};

TEST_F(NpcAttackTest, ABurstGoesOnByItselfWhileTheTargetStaysAndHurtsThePlayer) {
  aimedSoldier();
  NpcAttack& gun = rifle();
  gun.baseInaccuracy = 0.f;
  gun.inaccuracyPerUnit = 0.f;
  gun.randomExtraShots = 0;
  gun.burstShots = 3;
  gun.fire();
  EXPECT_EQ(gun.shotsFired, 1);
  seconds(1.0);
  EXPECT_EQ(gun.shotsFired, 3);
  EXPECT_FLOAT_EQ(body().hitPoints, 100.f - 3 * gun.damage);

  // A second request inside the fire interval is refused; a lost target ends the burst.
  gun.fire();
  gun.fire();
  EXPECT_EQ(gun.shotsFired, 4);
  ai("Soldier").target = nullptr;
  seconds(1.0);
  EXPECT_EQ(gun.shotsFired, 4);
}

TEST_F(NpcAttackTest, AWallTakesTheShotsMeantForThePlayerBehindIt) {
  aimedSoldier(
      R"(, {"name": "Wall", "position": [0, 1.5, 5], "components": [{"type": "BoxCollider", "size": [6, 3, 0.5]}]})");
  NpcAttack& gun = rifle();
  gun.baseInaccuracy = 0.f;
  gun.inaccuracyPerUnit = 0.f;
  gun.fire();
  seconds(1.0);
  EXPECT_GE(gun.shotsFired, 3);
  EXPECT_FLOAT_EQ(body().hitPoints, 100.f);
}

TEST_F(NpcAttackTest, AnEmptyMagazineReloadsBeforeTheNextShot) {
  aimedSoldier();
  NpcAttack& gun = rifle();
  gun.magazineSize = 2;
  gun.ammo = 2;
  gun.burstShots = 5;
  gun.randomExtraShots = 0;
  gun.reloadTime = 1.f;
  gun.fire();
  seconds(0.5);
  EXPECT_EQ(gun.shotsFired, 2);
  EXPECT_TRUE(gun.reloading());
  gun.fire();
  EXPECT_EQ(gun.shotsFired, 2);
  seconds(0.8);  // a second after the shot that emptied it
  EXPECT_FALSE(gun.reloading());
  EXPECT_EQ(gun.ammo, 2);
  gun.fire();
  EXPECT_EQ(gun.shotsFired, 3);
}

// A shot's streak fades and is gone within 0.2 s of real time, however long the designer asked
// for and even while the game stands still (a bullet flight, the pause window).
TEST_F(NpcAttackTest, ATracerFadesAndGoesWithinAFifthOfASecondEvenFrozen) {
  aimedSoldier();
  NpcAttack& gun = rifle();
  gun.tracerSeconds = 5.f;
  gun.randomExtraShots = 0;
  gun.burstShots = 1;
  gun.fire();
  frames(1);
  Time::setTimeScale(0.f);
  GameObject* tracer = engine().find("Tracer");
  ASSERT_NE(tracer, nullptr);
  const float firstAlpha = tracer->getComponent<MeshRenderer>()->material().color.a;
  frames(5);
  ASSERT_NE(engine().find("Tracer"), nullptr);
  EXPECT_LT(tracer->getComponent<MeshRenderer>()->material().color.a, firstAlpha) << "it fades";
  frames(7);
  EXPECT_EQ(engine().find("Tracer"), nullptr) << "gone 0.2 s after the shot";
}

// Sound captions of the soldiers' shots: gunfire at the player, and a shot at someone else that
// passes by the player's chest (1.2 above its feet, 10 ahead) within nearMissDistance.
TEST_F(NpcAttackTest, ShotsAtThePlayerAndCloseMissesAreCaptionedFromTheShooter) {
  const struct {
    bool atPlayer;
    float sideways;  // where the shot is aimed, beside the chest
    const char* caption;
  } cases[] = {
      {true, 0.f, "Gunfire"},
      {false, 2.4f, "Near miss"},
      {false, 2.6f, nullptr},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.sideways));
    AI& soldier = aimedSoldier();
    CaptionService& captions = engine().service<CaptionService>();
    captions.clear();
    captions.captionsOn = true;
    NpcAttack& gun = rifle();
    gun.baseInaccuracy = gun.inaccuracyPerUnit = 0.f;
    gun.burstShots = 1;
    gun.randomExtraShots = 0;
    if (!c.atPlayer) soldier.target = &object("Soldier");
    const glm::vec3 chest = object("player").transform().position() + glm::vec3(0.f, 1.2f, 0.f);
    const glm::vec3 eye = soldier.eyePoint();
    // Seen from 10 units off, the pass comes a little nearer than `sideways` (2.33 and 2.53).
    soldier.lastVisibleTargetPosition = chest + glm::vec3(c.sideways, 0.f, 0.f);
    gun.fire();
    ASSERT_EQ(gun.shotsFired, 1);
    const std::vector<CaptionService::Line> lines = captions.currentCaptions();
    if (!c.caption) {
      EXPECT_TRUE(lines.empty());
      continue;
    }
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0].text, c.caption);
    EXPECT_EQ(lines[0].source, eye);
  }
}

}  // namespace
}  // namespace sl::testing
