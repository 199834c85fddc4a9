/*
 * Tests weapons from trigger to damage: raising, firing, reloading, switching, hits on body parts
 * and walls, hits held back by a bullet replay, recoil, zoom and content errors. Most tests load
 * the weapon rig in SetUp, wait until the rifle is raised, aim at a named object and fire, then
 * read the rifle, the soldier or the look. The waits are chosen against the times in the rig's
 * JSON, so changing a duration there means revisiting them here.
 */
#include <gtest/gtest.h>

#include "WeaponRig.h"
#include "platform/audio/AudioSource.h"
#include "platform/engine/ContentError.h"
#include "platform/engine/Time.h"
#include "platform/fps/BodyPartDamage.h"
#include "platform/fps/BodyProbe.h"
#include "platform/fps/GameHooks.h"
#include "platform/fps/PlayerSide.h"
#include "platform/fps/RunStats.h"
#include "platform/fps/WeaponProbe.h"

namespace sl::testing {
namespace {

// Accepts whatever body-part hit it is asked about, so a shot on a part starts a replay.
bool replayEveryHit(const BodyPartDamage&, const HitRecord&) { return true; }

class WeaponTest : public WeaponRigTest {
protected:
  void SetUp() override { loadWeaponRig(); }
};

// The rifle's 0.5 s raise and 0.2 s interval each refuse a shot. Two of the four attempts succeed,
// which leaves 3 of 5 rounds.
TEST_F(WeaponTest, ShotsWaitForTheRaiseAndTheFireIntervalAndMarkTheFiringTime) {
  EXPECT_EQ(inventory->currentWeapon.get(), rifle);
  // Long before any shot, so no soldier hears one at the start.
  EXPECT_LT(rifle->fireStartTime() + 2.f, Time::time());
  EXPECT_FALSE(rifle->fire());
  waitUntilRaised();
  EXPECT_TRUE(rifle->fire());
  const float shotTime = Time::time();
  EXPECT_FLOAT_EQ(rifle->fireStartTime(), shotTime);
  EXPECT_FALSE(rifle->shot.silent);
  EXPECT_FALSE(rifle->fire()) << "inside the fire interval";
  seconds(0.2);
  EXPECT_TRUE(rifle->fire());
  EXPECT_EQ(rifle->roundsInMagazine(), 3);
}

TEST_F(WeaponTest, FireAndReloadComeFromTheControls) {
  waitUntilRaised();
  tap("Fire");
  frames(2);
  EXPECT_EQ(rifle->roundsInMagazine(), 4);
  // Outlasts the 0.2 s fire interval, so the next press is not refused for coming too early.
  seconds(0.3);
  hold("Fire");
  // A second would hold several 0.2 s intervals, yet the count drops by one, from 4 to 3.
  seconds(1.0);
  release("Fire");
  EXPECT_EQ(rifle->roundsInMagazine(), 3) << "a weapon that is not automatic fires once per press";
  tap("Reload");
  frames(2);
  EXPECT_TRUE(rifle->reloading());
  EXPECT_TRUE(aimAndBob->reloading);
}

TEST_F(WeaponTest, AnEmptyMagazineClicksAndAReloadTakesItsTimeToRefillFromTheReserve) {
  waitUntilRaised();
  // Waiting 0.25 s a shot clears the 0.2 s interval, so the five rounds go without a refusal.
  for (int shot = 0; shot < 5; ++shot) {
    EXPECT_TRUE(rifle->fire());
    seconds(0.25);
  }
  const float soldierHitPoints = soldier->hitPoints;
  const float lastShot = rifle->fireStartTime();
  EXPECT_FALSE(rifle->fire()) << "empty";
  // A dry click must leave the firing time alone, since soldiers hear shots by it.
  EXPECT_EQ(rifle->fireStartTime(), lastShot);
  EXPECT_EQ(soldier->hitPoints, soldierHitPoints);
  // The click starts the reload, which holds the rounds back until its 1.5 s are up.
  EXPECT_TRUE(rifle->reloading());
  seconds(1.4);
  EXPECT_EQ(rifle->roundsInMagazine(), 0);
  EXPECT_FALSE(rifle->fire());
  // 1.4 s and 0.2 s together pass the 1.5 s reload. The magazine lacks 5 but the reserve holds 3,
  // so 3 go in and none remain.
  seconds(0.2);
  EXPECT_FALSE(rifle->reloading());
  EXPECT_EQ(rifle->roundsInMagazine(), 3);
  EXPECT_EQ(rifle->magazine.reserveRounds, 0);
}

// Starting rounds and reserve for the rifle's magazine of 5, whether a reload may start, and both
// counts afterwards.
struct ReloadCase {
  const char* name;
  int rounds, reserve;
  bool starts;
  int roundsAfter, reserveAfter;
};

class ReloadTest : public WeaponTest, public ::testing::WithParamInterface<ReloadCase> {};

// The amount moved is the smaller of what is lacking and what is in reserve: 3 rounds with 10 in
// reserve lack 2, giving 5 and 8. A full magazine or an empty reserve refuses to start and changes
// nothing.
TEST_P(ReloadTest, TakesWhatTheMagazineLacksAsFarAsTheReserveGoes) {
  const ReloadCase& c = GetParam();
  waitUntilRaised();
  WeaponProbe(*rifle).roundsInMagazine() = c.rounds;
  rifle->magazine.reserveRounds = c.reserve;
  EXPECT_EQ(rifle->startReload(), c.starts);
  // Just past the 1.5 s reload; where none started, the wait shows that nothing changes later
  // either.
  seconds(1.6);
  EXPECT_EQ(rifle->roundsInMagazine(), c.roundsAfter);
  EXPECT_EQ(rifle->magazine.reserveRounds, c.reserveAfter);
}

INSTANTIATE_TEST_SUITE_P(Reloads, ReloadTest,
                         ::testing::Values(ReloadCase{"TwoShort", 3, 10, true, 5, 8},
                                           ReloadCase{"ReserveShort", 0, 3, true, 3, 0},
                                           ReloadCase{"Full", 5, 10, false, 5, 10},
                                           ReloadCase{"NoReserve", 1, 0, false, 1, 0}),
                         [](const auto& row) { return std::string(row.param.name); });

// Lowering takes 0.3 s, then the pistol needs its own 0.4 s. After the swap, 0.3 s is still too
// early to fire and a further 0.15 s is enough.
TEST_F(WeaponTest, SwitchingLowersForItsTimeAndRaisesTheNextOverItsReadyTime) {
  waitUntilRaised();
  const float pressed = Time::time();
  tap("Switch Weapon");
  frames(2);
  EXPECT_TRUE(inventory->switching);
  seconds(0.2);
  EXPECT_EQ(inventory->currentWeapon.get(), rifle) << "still lowering";
  EXPECT_FALSE(rifle->fire());
  // The two frames after the tap count towards the lowering too, so this carries it past 0.3 s.
  seconds(0.1);
  EXPECT_EQ(inventory->currentWeapon.get(), pistol);
  EXPECT_FALSE(object("rifle").activeSelf());
  EXPECT_NEAR(inventory->lastSwitchTime - pressed, 0.3f, 0.05f);
  seconds(0.3);
  EXPECT_FALSE(pistol->fire()) << "still raising";
  seconds(0.15);
  EXPECT_TRUE(pistol->fire());
  EXPECT_TRUE(pistol->shot.silent);
  // The crate has no weapon and the spare is not carried: the next switch is back to the rifle.
  inventory->SwitchWeapon();
  seconds(0.4);
  EXPECT_EQ(inventory->currentWeapon.get(), rifle);
}

// What the soldiers' hearing reads through the player's weapon holder: the weapon in hand, when
// it last fired and whether it is silent; nothing dropped, so the drop-time rule never blocks.
TEST_F(WeaponTest, SoldiersReadTheFiringTimeAndTheSilenceOfTheWeaponInHand) {
  // The result is a snapshot, so it is read again after each change.
  PlayerSide side = PlayerSide::read(&object("player"), &object("weapons"));
  EXPECT_EQ(side.weapon, rifle);
  EXPECT_LT(side.firingStartTime + 2.f, Time::time()) << "no shot heard at the start";
  EXPECT_LT(side.dropTime + 2.5f, Time::time());
  waitUntilRaised();
  ASSERT_TRUE(rifle->fire());
  side = PlayerSide::read(&object("player"), &object("weapons"));
  EXPECT_FLOAT_EQ(side.firingStartTime, Time::time());
  EXPECT_FALSE(side.silentWeapon);
  inventory->SelectWeapon(1);
  // Covers 0.3 s of lowering and 0.4 s of raising.
  seconds(1.0);
  side = PlayerSide::read(&object("player"), &object("weapons"));
  EXPECT_EQ(side.weapon, pistol);
  EXPECT_TRUE(side.silentWeapon);
}

TEST_F(WeaponTest, ASlotWithoutAWeaponIsWarnedAboutOnce) {
  // Counts lines already logged while the rig loaded and ran its first frame.
  int warnings = 0;
  for (const auto& line : log().lines())
    if (line.level == LogLevel::Warning && line.text.find("slot 2 (\"crate\") has no Weapon") != std::string::npos)
      ++warnings;
  EXPECT_EQ(warnings, 1);
  inventory->SelectWeapon(2);
  // Longer than the 0.3 s lowering, so a switch that had begun would show by now.
  seconds(0.5);
  EXPECT_EQ(inventory->currentWeapon.get(), rifle);
}

// Expected outcome of one rifle shot at a soldier with 100 hit points.
struct PartCase {
  const char* part;
  float hitPointsLeft;
  bool killed, head;
};

class BodyPartShotTest : public WeaponTest, public ::testing::WithParamInterface<PartCase> {};

// The rifle does 40 damage. On the head that is 4 times 40, or 160, which kills and leaves 0, not
// a negative number; on the torso it is a plain 40, leaving 60.
TEST_P(BodyPartShotTest, HitsOnAPartScaleTheDamageAndMarkTheHit) {
  const PartCase& c = GetParam();
  waitUntilRaised();
  aimAt(c.part);
  ASSERT_TRUE(rifle->fire());
  EXPECT_FLOAT_EQ(soldier->hitPoints, c.hitPointsLeft);
  EXPECT_EQ(rifle->lastHitKilled(), c.killed);
  EXPECT_EQ(rifle->lastHitHead(), c.head);
  EXPECT_FLOAT_EQ(rifle->lastCharacterHitTime(), Time::time());
  // The attacker recorded is the player object, not the weapon that fired.
  EXPECT_EQ(soldier->attacker.get(), &object("player"));
}

INSTANTIATE_TEST_SUITE_P(Parts, BodyPartShotTest,
                         ::testing::Values(PartCase{"head", 0.f, true, true}, PartCase{"torso", 60.f, false, false}),
                         [](const auto& row) { return std::string(row.param.part); });

// Skips WeaponTest's SetUp so that the scene is loaded once, with the wall in it.
class WallTest : public WeaponRigTest {};

TEST_F(WallTest, AWallBetweenTakesTheShotAndPlaysItsImpact) {
  loadWeaponRig(
      R"({"name": "Wall", "position": [0, 1.5, 15], "components": [{"type": "BoxCollider", "size": [4, 3, 0.5]}]},)");
  waitUntilRaised();
  aimAt("head");
  ASSERT_TRUE(rifle->fire());
  EXPECT_FLOAT_EQ(soldier->hitPoints, 100.f);
  // The time stays negative while no character has been hit.
  EXPECT_LT(rifle->lastCharacterHitTime(), 0.f);
  const GameObject* impact = engine().findAny("Impact");
  ASSERT_NE(impact, nullptr);
  // The wall is centred at z 15 and 0.5 thick, so its near face is at 14.75.
  EXPECT_NEAR(impact->transform().position().z, 14.75f, 0.05f);
  // The position is compared as well as the clip, so the same sound elsewhere would not pass.
  bool wallSound = false;
  for (AudioSource* source : engine().findObjectsOfType<AudioSource>())
    wallSound |= source->clip && source->clip->name() == "BulletHit" &&
                 std::abs(source->transform().position().z - 14.75f) < 0.05f;
  EXPECT_TRUE(wallSound);
  const GameObject* mark = engine().findAny("Hit Mark");
  ASSERT_NE(mark, nullptr);
  // Being a child of the wall, the mark follows it if it moves.
  EXPECT_EQ(mark->transform().parent(), &object("Wall").transform());
}

TEST_F(WeaponTest, ABulletReplayHoldsThePartDamageAndTheImpactUntilItEnds) {
  glm::vec3 flightTarget{0.f};
  int flights = 0;
  // The hook pairs a test of the hit with a callback that starts the flight. This callback refers
  // to the test's local variables, so it must not be called once the test has returned.
  gameHooks().bulletReplay = {replayEveryHit, [&](const glm::vec3&, const glm::vec3& to, const glm::quat&) {
                                flightTarget = to;
                                ++flights;
                              }};
  waitUntilRaised();
  aimAt("head");
  ASSERT_TRUE(rifle->fire());
  EXPECT_EQ(flights, 1);
  EXPECT_EQ(flightTarget, object("head").transform().position());
  EXPECT_FLOAT_EQ(soldier->hitPoints, 100.f);
  EXPECT_EQ(engine().findAny("Impact"), nullptr);

  // The replay ends on the most recently made weapon, not the one that shot.
  ASSERT_NE(Weapon::shared(), rifle);
  // The held hit must be reachable through a weapon that did not fire it, while its outcome is
  // still recorded on the rifle.
  Weapon::shared()->applyDeferredHit();
  EXPECT_TRUE(soldier->isDead());
  EXPECT_NE(engine().findAny("Impact"), nullptr);
  EXPECT_TRUE(rifle->lastHitKilled());
}

TEST_F(WeaponTest, TheDeferredHitIsAppliedOnceAndNotAtAllWithoutAReplay) {
  waitUntilRaised();
  aimAt("torso");
  ASSERT_TRUE(rifle->fire());
  EXPECT_FLOAT_EQ(soldier->hitPoints, 60.f);
  // Nothing is held back here, so the call must not repeat the 40 damage already done.
  rifle->applyDeferredHit();
  EXPECT_FLOAT_EQ(soldier->hitPoints, 60.f);

  gameHooks().bulletReplay = {replayEveryHit, [](const glm::vec3&, const glm::vec3&, const glm::quat&) {}};
  seconds(0.2);
  ASSERT_TRUE(rifle->fire());
  rifle->applyDeferredHit();
  // The first call takes 60 down to 20; this one finds the hit already used up.
  rifle->applyDeferredHit();
  EXPECT_FLOAT_EQ(soldier->hitPoints, 20.f);
}

// The guard stands at 20, in front of the soldier at 30, and has its collider and hit points on
// one object without a body part. The replay is offered body-part hits, so this damage lands at
// once.
TEST_F(WeaponTest, ACharacterStruckOnItsOwnColliderIsDamagedAtOnceEvenDuringAReplay) {
  loadWeaponRig(R"({"name": "Guard", "layer": 13, "position": [0, 0, 20], "components": [
      {"type": "BoxCollider", "size": [0.6, 1.8, 0.4], "center": [0, 0.9, 0]},
      {"type": "Damageable", "initialHitPoints": 100}]},)");
  int flights = 0;
  gameHooks().bulletReplay = {replayEveryHit, [&](const glm::vec3&, const glm::vec3&, const glm::quat&) { ++flights; }};
  waitUntilRaised();
  aimAt("Guard");
  // Drops earlier lines, so the message found below comes from this shot.
  log().clear();
  ASSERT_TRUE(rifle->fire());
  EXPECT_FLOAT_EQ(object("Guard").getComponent<Damageable>()->hitPoints, 60.f);
  EXPECT_TRUE(log().contains("Character Damage Hit"));
  EXPECT_EQ(flights, 0) << "no body part was struck";
}

TEST_F(WeaponTest, TheRunCountsAHeadShotOnlyForAHitOnTheHead) {
  // Added and begun before the first shot, so that both hits are counted.
  auto* stats = object("player").addComponent<RunStats>();
  stats->begin();
  waitUntilRaised();
  struct Shot {
    const char* part;
    int hits;
    // Totals for the run so far, not for this shot. The torso comes first because the head shot
    // kills.
    int headShots;
  } shots[] = {{"torso", 1, 0}, {"head", 2, 1}};
  for (const Shot& shot : shots) {
    SCOPED_TRACE(shot.part);
    seconds(0.3);
    aimAt(shot.part);
    ASSERT_TRUE(rifle->fire());
    EXPECT_EQ(stats->hits, shot.hits);
    EXPECT_EQ(stats->headShots, shot.headShots);
  }
}

// The low stances and the upward recoil expected from one shot.
struct StanceCase {
  const char* name;
  bool crouched, prone;
  float kick;
};

class StanceRecoilTest : public WeaponTest, public ::testing::WithParamInterface<StanceCase> {};

TEST_P(StanceRecoilTest, TheKickIsSmallerInTheLowStances) {
  const StanceCase& c = GetParam();
  waitUntilRaised();
  look->recoilY = 0.f;
  // The weapon reads the stance as the body left it this frame.
  BodyProbe(*body).crouched() = c.crouched;
  BodyProbe(*body).prone() = c.prone;
  // No frame runs between setting the stance and firing, so the body cannot update the flags and
  // the recoil cannot decay before it is read.
  ASSERT_TRUE(rifle->fire());
  EXPECT_FLOAT_EQ(look->recoilY, c.kick);
}

// The rifle kicks up by 2 standing; crouching scales that by 0.7 to 1.4 and lying prone by 0.5 to
// 1.
INSTANTIATE_TEST_SUITE_P(Stances, StanceRecoilTest,
                         ::testing::Values(StanceCase{"Stand", false, false, 2.f},
                                           StanceCase{"Crouch", true, false, 1.4f},
                                           StanceCase{"Prone", false, true, 1.f}),
                         [](const auto& row) { return std::string(row.param.name); });

TEST_F(WeaponTest, AimingEasesTheCameraToTheZoomedFieldOfViewAndBack) {
  waitUntilRaised();
  const Camera* camera = object("mainCam").getComponent<Camera>();
  // Zoom is a toggle: this tap starts aiming and the later one ends it. A second each way lets the
  // easing come within 0.1 of its target.
  tap("Zoom");
  seconds(1.0);
  EXPECT_NEAR(camera->fieldOfView, rifle->handling.zoomFieldOfView, 0.1f);
  tap("Zoom");
  seconds(1.0);
  EXPECT_NEAR(camera->fieldOfView, 60.f, 0.1f);
}

// One faulty weapon component as JSON and the full error text it must give.
struct BrokenWeaponCase {
  const char* what;
  const char* weapon;
  const char* message;
};

// The message is compared whole: scene name, path to the offending field, the rule and the value
// found. Leaving out magazineSize is reported as 0.
TEST_F(WeaponTest, AWeaponWithoutAMagazineOrWithANegativeIntervalIsAContentError) {
  const BrokenWeaponCase cases[] = {
      {"no magazine", R"({"type": "Weapon"})",
       "(scene Broken): /objects/0/components/0/magazineSize: a weapon needs a magazine of at least 1 round, got 0"},
      {"negative interval", R"({"type": "Weapon", "magazineSize": 5, "fireInterval": -0.5})",
       "(scene Broken): /objects/0/components/0/fireInterval: expected 0 or more seconds between shots, got -0.5"},
  };
  for (const BrokenWeaponCase& c : cases) {
    try {
      // The second argument is the scene name that appears in the message. Reaching the next line
      // means the load did not throw, which fails the case.
      loadScene(std::string(R"({"objects": [{"name": "gun", "components": [)") + c.weapon + "]}]}", "Broken");
      ADD_FAILURE() << c.what << " loaded";
    } catch (const ContentError& error) {
      EXPECT_STREQ(error.what(), c.message) << c.what;
    }
  }
}

}  // namespace
}  // namespace sl::testing
