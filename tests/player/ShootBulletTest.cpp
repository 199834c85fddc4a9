/*
 * Drives the slow replay of a shot through real frames of a whole scene. A flight starts from a
 * direct FireBullet call or from a weapon fired with ShootBullet::lastEnemy() set; it stops game
 * time, moves a bullet object on unscaled time and lands the struck part's damage on arrival. The
 * tests follow it through bulletCamera->State, which is 0 while no shot has flown, 1 right after
 * the start, 2 some frames later and 3 once it is over. A second fixture at the end builds a level
 * of two waves to check which shot counts as the last kill.
 */
#include "player/ShootBullet.h"

#include <gtest/gtest.h>

#include "ViewRig.h"
#include "platform/engine/Content.h"
#include "platform/engine/Time.h"
#include "platform/input/InputService.h"

namespace sl::testing {
namespace {

class ShootBulletTest : public ViewRigTest {
protected:
  void SetUp() override {
    loadViewRig();
    waitUntilRaised();
  }
  // BrokenBulletTest points the content directory at a temporary folder. The directory and its
  // caches are shared by the whole process, so without this reset the next test would look for its
  // templates there.
  ~ShootBulletTest() override {
    Content::setDirectory(std::filesystem::path(SIGHTLINE_SOURCE_DIR) / "content");
    Content::clearCaches();
  }
  Camera& bulletView() { return *object("BulletCam").getComponent<Camera>(); }
  GameObject* bullet() { return engine().find("BulletNew2"); }
  // Frames until the flight has ended, at most `limit`.
  int framesOfFlight(int limit = 600) {
    // Returns 0 for a flight already over and the limit for one that never ends, so a stuck flight
    // gives a failed check instead of a hanging test.
    int count = 0;
    while (bulletCamera->State != 3 && count < limit) {
      frames(1);
      ++count;
    }
    return count;
  }
  // Counts over the whole log, loading included, so a caller has to compare the count before and
  // after its step.
  int warnings() {
    int count = 0;
    for (const LogLine& line : log().lines()) count += line.level == LogLevel::Warning;
    return count;
  }
  bool warned(const std::string& part) {
    for (const LogLine& line : log().lines())
      if (line.level == LogLevel::Warning && line.text.find(part) != std::string::npos) return true;
    return false;
  }
};

TEST_F(ShootBulletTest, ATarget25UnitsAwayFlies2Point5UnscaledSecondsAndTheCameraHoldsForTheLast0Point2) {
  bulletCamera->FireBullet({0.f, 1.f, 0.f}, {0.f, 1.f, 25.f}, glm::quat(1.f, 0.f, 0.f, 0.f));
  EXPECT_FLOAT_EQ(Time::timeScale(), 0.f);
  EXPECT_TRUE(bulletView().enabled());
  ASSERT_NE(bullet(), nullptr);
  EXPECT_TRUE(bullet()->transform().find("bulletEye")->gameObject().activeSelf()) << "the bullet's own camera is on";
  EXPECT_FLOAT_EQ(bulletCamera->StartToTargetTime, 2.5f);
  EXPECT_EQ(bulletCamera->State, 1);

  // Time::time() is scaled and must stand still during the flight, while unscaledTime() goes on
  // and measures it.
  const float gameTime = Time::time();
  const float start = Time::unscaledTime();
  glm::vec3 lastCamera = bulletView().transform().position();
  float lastMove = start;
  float lastBulletZ = 0.f;
  // The 5 s bound is twice the expected flight and ends the loop if the bullet never arrives.
  while (bulletCamera->State != 3 && Time::unscaledTime() - start < 5.f) {
    frames(1);
    // The frame that ends the flight also sets the time scale back to 1, so the checks for a
    // frozen game below no longer hold in it.
    if (bulletCamera->State == 3) break;
    EXPECT_FLOAT_EQ(Time::timeScale(), 0.f);
    const float z = bullet()->transform().position().z;
    EXPECT_GE(z, lastBulletZ);
    lastBulletZ = z;
    // Keeps the time of the last frame in which the camera moved; what remains of the flight after
    // it is the hold.
    if (bulletView().transform().position() != lastCamera) lastMove = Time::unscaledTime();
    lastCamera = bulletView().transform().position();
  }
  const float flight = Time::unscaledTime() - start;
  EXPECT_NEAR(flight, 2.5f, 2.f / 60.f);
  // The last frame before the hold and the first one past the arrival lie within a step of them.
  const float held = flight - (lastMove - start);
  // If the camera last moves 2.29 s after the start and the flight ends at 2.51 s, held is 0.22 s,
  // which lies between 0.2 s and the upper limit of about 0.233 s.
  EXPECT_GE(held, 0.2f - 1e-4f) << "the camera stood still for the last 0.2 s";
  EXPECT_LE(held, 0.2f + 2.f / 60.f + 1e-4f);
  EXPECT_FLOAT_EQ(Time::time(), gameTime) << "no game time passed during the flight";
  EXPECT_FLOAT_EQ(Time::timeScale(), 1.f);
  EXPECT_TRUE(log().contains("finaly bullet destroyed"));
  // The bullet is looked up one frame after the end, when its destruction has to be complete.
  frames(1);
  EXPECT_EQ(bullet(), nullptr);

  EXPECT_TRUE(bulletView().enabled());
  // With the single frame above, this check comes about 0.47 s after the arrival and the next
  // about 0.57 s after it, one on each side of the 0.5 s at which the camera goes off.
  seconds(0.45);
  EXPECT_TRUE(bulletView().enabled()) << "a last look at the target";
  seconds(0.1);
  EXPECT_FALSE(bulletView().enabled()) << "switched off 0.5 s after the arrival";
}

TEST_F(ShootBulletTest, TheBulletFacesItsTargetAndTheCameraRidesBehindAndBeside) {
  bulletCamera->FireBullet({0.f, 1.f, 0.f}, {10.f, 1.f, 0.f}, glm::quat(1.f, 0.f, 0.f, 0.f));
  frames(30);
  const Transform& shot = bullet()->transform();
  EXPECT_NEAR(glm::dot(shot.forward(), glm::vec3(1.f, 0.f, 0.f)), 1.f, 1e-4f);
  // In the bullet's own space behind is a negative z whatever the direction of flight; here it
  // flies along world x, so world z would tell nothing.
  const glm::vec3 local = shot.inverseTransformPoint(bulletView().transform().position());
  EXPECT_LT(local.z, -0.1f) << "behind";
  EXPECT_NEAR(glm::dot(bulletView().transform().forward(), shot.forward()), 1.f, 1e-4f) << "looking where it flies";
}

TEST_F(ShootBulletTest, WithLastEnemyClearABodyPartHitLandsAtOnceWithItsImpact) {
  ASSERT_FALSE(ShootBullet::lastEnemy());
  aimAt("torso");
  ASSERT_TRUE(scoped->fire());
  // The torso has no multiplier, so 100 hit points less the weapon's 40 leave 60. No frame runs
  // between the shot and these checks: the hit has to land inside fire().
  EXPECT_FLOAT_EQ(soldier->hitPoints, 60.f);
  EXPECT_NE(engine().findAny("Impact"), nullptr);
  EXPECT_EQ(bulletCamera->State, 0);
  EXPECT_FLOAT_EQ(Time::timeScale(), 1.f);
}

TEST_F(ShootBulletTest, WithLastEnemySetThePartDamageLandsOnArrivalAndTheImmediateDamageDoesNot) {
  // Struck on a collider that is both the character and one of its parts: the character's own
  // damage lands at once, the part's waits for the bullet.
  loadViewRig(R"({"name": "Guard", "layer": 13, "position": [2, 1, 25], "components": [
      {"type": "BoxCollider", "size": [0.5, 0.5, 0.5]}, {"type": "Damageable", "initialHitPoints": 100},
      {"type": "BodyPartDamage", "part": "torso"}]},)");
  // The scene from SetUp has been replaced, so the new weapon has to be raised again before it can
  // fire.
  waitUntilRaised();
  Damageable& guard = *object("Guard").getComponent<Damageable>();
  ShootBullet::lastEnemy() = true;
  aimAt("Guard");
  ASSERT_TRUE(scoped->fire());
  EXPECT_EQ(bulletCamera->State, 1);
  // Only the character's own 40 has been taken, 100 to 60; the part's 40 follows on arrival and
  // leaves 20.
  EXPECT_FLOAT_EQ(guard.hitPoints, 60.f);
  EXPECT_TRUE(log().contains("Character Damage Hit"));
  EXPECT_EQ(engine().findAny("Impact"), nullptr);
  framesOfFlight();
  EXPECT_FLOAT_EQ(guard.hitPoints, 20.f);
  EXPECT_NE(engine().findAny("Impact"), nullptr);
  EXPECT_FALSE(ShootBullet::lastEnemy()) << "one replay per arming";
}

TEST_F(ShootBulletTest, APressDuringTheFlightSkipsToItsEndAndTheHitLandsOnce) {
  ShootBullet::lastEnemy() = true;
  aimAt("head");
  ASSERT_TRUE(scoped->fire());
  // Ten frames bring the flight from state 1 to state 2, in which the press is expected to skip
  // it.
  frames(10);
  ASSERT_EQ(bulletCamera->State, 2);
  tap("Fire");
  // A flight over 25 units lasts 2.5 s, or 150 frames, so an end within 3 frames can only come
  // from the press.
  EXPECT_LE(framesOfFlight(), 3);
  // The head multiplies the damage by 4: 40 becomes 160, more than the soldier's 100 hit points.
  EXPECT_TRUE(soldier->isDead());
  EXPECT_FLOAT_EQ(Time::timeScale(), 1.f);
  const float hitPoints = soldier->hitPoints;
  // The hit was used up on arrival, so asking for it again, directly or through Finished(), must
  // not take hit points a second time.
  scoped->applyDeferredHit();
  bulletCamera->Finished();
  EXPECT_FLOAT_EQ(soldier->hitPoints, hitPoints);
}

// Asked for, the bullet view stays on the struck soldier after the impact: the game runs slowly,
// the view backs away from it, and after the hold (or at a press) the play screen comes back.
TEST_F(ShootBulletTest, AfterTheImpactTheViewHoldsOnTheFallInSlowMotionUntilItsTimeOrAPress) {
  for (bool pressed : {false, true}) {
    SCOPED_TRACE(pressed ? "a press ends it" : "it ends by itself");
    // The first pass killed the soldier and ended its flight, so the second needs a new scene; the
    // first uses the one from SetUp.
    if (pressed) {
      loadViewRig();
      waitUntilRaised();
    }
    bulletCamera->fallHoldSeconds = 1.f;
    ShootBullet::lastEnemy() = true;
    aimAt("head");
    ASSERT_TRUE(scoped->fire());
    framesOfFlight();
    ASSERT_TRUE(soldier->isDead()) << "the hit lands at the impact";
    EXPECT_FLOAT_EQ(Time::timeScale(), 0.25f);
    EXPECT_TRUE(bulletView().enabled());
    EXPECT_FALSE(object("ui").activeSelf());
    const float near = glm::distance(bulletView().transform().position(), bulletCamera->TargetPos);
    frames(30);
    EXPECT_GT(glm::distance(bulletView().transform().position(), bulletCamera->TargetPos), near + 0.3f);
    EXPECT_FLOAT_EQ(Time::timeScale(), 0.25f);
    if (pressed) tap("Fire");
    // Together with the 30 frames above, 32 more make 62 frames, about 1.03 s of real time and
    // just past the 1 s hold. After a press only 32 frames have passed, about 0.53 s, so the hold
    // cannot have run out by itself.
    frames(pressed ? 2 : 32);
    EXPECT_FLOAT_EQ(Time::timeScale(), 1.f);
    EXPECT_TRUE(object("ui").activeSelf());
    EXPECT_FALSE(bulletView().enabled());
  }
}

TEST_F(ShootBulletTest, AFlightHidesTheScopeOfTheWeaponInHandAndThePlayScreenAndGivesThemBack) {
  // The rig holds two scope handlers, and the flight has to hide and give back the one of the
  // weapon in hand.
  ASSERT_EQ(ScopeHandler::ins().get(), scope) << "the weapon in hand's, though another was made later";
  tap("Zoom");
  frames(1);
  ASSERT_TRUE(object("scopeImage").activeSelf());
  ShootBullet::lastEnemy() = true;
  aimAt("head");
  ASSERT_TRUE(scoped->fire());
  // Checked without a frame in between: the scope and the play screen go off within the shot
  // itself.
  EXPECT_FALSE(object("scopeImage").activeSelf());
  EXPECT_FALSE(object("ui").activeSelf());
  framesOfFlight();
  EXPECT_TRUE(object("ui").activeSelf());
  EXPECT_TRUE(object("scopeImage").activeSelf()) << "the scope was on";
}

// One way in which the bullet's template can be unusable, with a part of the text that the warning
// about it must contain.
struct BrokenBullet {
  const char* name;
  const char* templateJson;  // null: no template file
  const char* warning;
};

class BrokenBulletTest : public ShootBulletTest, public ::testing::WithParamInterface<BrokenBullet> {};

TEST_P(BrokenBulletTest, WarnsOnceAndTheHitLandsAtOnceWithTheGameRunning) {
  TempFolder content;
  content.write("settings.json", "{}");
  if (GetParam().templateJson) content.write("templates/BulletNew2.json", GetParam().templateJson);
  Content::setDirectory(content.path());
  // Without this a template already read from the shipped content could still be found, and the
  // bullet would fly.
  Content::clearCaches();
  ShootBullet::lastEnemy() = true;
  aimAt("torso");
  // Taken just before the shot, so warnings from loading the scene do not count.
  const int before = warnings();
  ASSERT_TRUE(scoped->fire());
  EXPECT_EQ(warnings(), before + 1);
  EXPECT_TRUE(warned(GetParam().warning)) << GetParam().warning;
  EXPECT_FLOAT_EQ(soldier->hitPoints, 60.f);
  EXPECT_NE(engine().findAny("Impact"), nullptr);
  EXPECT_FLOAT_EQ(Time::timeScale(), 1.f);
  EXPECT_FALSE(bulletView().enabled());
  EXPECT_FALSE(ShootBullet::lastEnemy());
  frames(1);
  EXPECT_EQ(bullet(), nullptr);
}

INSTANTIATE_TEST_SUITE_P(
    Content, BrokenBulletTest,
    ::testing::Values(BrokenBullet{"NoTemplate", nullptr, "BulletNew2.json"},
                      BrokenBullet{"NoModel", R"({"name": "BulletNew2", "children": [{"name": "Shell"}]})",
                                   "content/templates/BulletNew2.json has no child \"Model\"; the hit lands at once"}),
    [](const auto& row) { return std::string(row.param.name); });

// The new scene has no ShootBullet that could end the flight, so the one being removed has to give
// the time scale back.
TEST_F(ShootBulletTest, LeavingTheSceneMidFlightUnfreezesTheGame) {
  bulletCamera->FireBullet({0.f, 1.f, 0.f}, {0.f, 1.f, 25.f}, glm::quat(1.f, 0.f, 0.f, 0.f));
  frames(5);
  loadScene(R"({"objects": []})", "Other");
  frames(1);
  EXPECT_FLOAT_EQ(Time::timeScale(), 1.f);
}

}  // namespace
}  // namespace sl::testing

namespace sl::testing {
namespace {

// A level of two waves, one soldier and then two ("e0"; "e1", "e2", 100 hit points, a torso
// hit collider each, standing 20 units ahead), whose wave releases are waited for.
class LastEnemyTest : public ViewRigTest {
protected:
  void SetUp() override {
    std::string enemies;
    // Puts the three soldiers at x = -3, 0 and 3, all inactive until their wave is released.
    for (int e = 0; e < 3; ++e) {
      const std::string id = "e" + std::to_string(e);
      enemies += R"({"id": ")" + id + R"(", "name": ")" + id + R"(", "layer": 13, "active": false, "position": [)" +
                 std::to_string(3 * e - 3) +
                 R"(, 0, 20], "components": [{"type": "Damageable", "initialHitPoints": 100}],
        "children": [{"name": ")" +
                 id + R"(torso", "layer": 13, "position": [0, 1.2, 0], "components": [
          {"type": "BoxCollider", "size": [0.5, 0.7, 0.3]}, {"type": "BodyPartDamage", "part": "torso"}]}]},)";
    }
    // Each soldier's text ends in a comma; the last one is taken off to keep the children list
    // valid JSON.
    enemies.pop_back();
    loadViewRig(R"({"id": "level", "name": "level", "children": [)" + enemies + R"(]},
      {"name": "GameController", "components": [{"type": "GameController", "levels": [{"name": "L", "levelObj": "level",
        "waves": [{"name": "Wave 1", "enemies": ["e0"]}, {"name": "Wave 2", "enemies": ["e1", "e2"]}]}]}]},)");
    waitUntilRaised();
    // One torso hit now takes exactly the 100 hit points of a soldier.
    scoped->shot.damage = 100.f;
    seconds(2.0);
  }
  // Puts the question to killsLastEnemy directly, without a shot, so the damage can be chosen
  // freely.
  bool replays(const char* part, float damage) {
    HitRecord hit{.damage = damage, .byPlayer = true};
    return ShootBullet::killsLastEnemy(*object(part).getComponent<BodyPartDamage>(), hit);
  }
  void kill(const char* enemy) {
    object(enemy).getComponent<Damageable>()->applyDamage(HitRecord{.damage = 500.f, .byPlayer = true});
  }
};

TEST_F(LastEnemyTest, OnlyTheShotThatKillsTheLastWavesLastSoldierIsReplayed) {
  ASSERT_TRUE(object("e0").activeSelf());
  EXPECT_FALSE(replays("e0torso", 100.f)) << "the only soldier, but of the first of two waves";
  kill("e0");
  seconds(4.0);
  ASSERT_TRUE(object("e2").activeSelf());
  EXPECT_FALSE(replays("e2torso", 100.f)) << "two soldiers still stand";
  kill("e1");
  EXPECT_FALSE(replays("e2torso", 99.f)) << "short of its hit points";
  // Damage equal to the remaining hit points is enough: 100 counts as a kill where 99 did not. The
  // rig's own Soldier is still alive but belongs to no wave, so it does not matter.
  EXPECT_TRUE(replays("e2torso", 100.f));
}

TEST_F(LastEnemyTest, TheWeaponsShotOnTheLastSoldierFliesAndLandsOnArrival) {
  kill("e0");
  seconds(4.0);
  kill("e1");
  aimAt("e2torso");
  ASSERT_TRUE(scoped->fire());
  // The test never sets the flag here; the weapon has to find out by itself that this shot is the
  // last kill.
  EXPECT_TRUE(ShootBullet::lastEnemy());
  EXPECT_EQ(bulletCamera->State, 1);
  EXPECT_FALSE(object("e2").getComponent<Damageable>()->isDead());
  for (int frame = 0; frame < 600 && bulletCamera->State != 3; ++frame) frames(1);
  EXPECT_TRUE(object("e2").getComponent<Damageable>()->isDead());
}

}  // namespace
}  // namespace sl::testing
