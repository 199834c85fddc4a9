/*
 * Tests hit points given back between waves and the mission failure that follows when no
 * ammunition is left. Each test calls start, which edits the fixture's scene to arm the player and
 * set what the level gives, then runs until the first wave is out. From there tests change hit
 * points or rounds directly, kill soldiers with shoot, and read the outcome from the player, the
 * log or the opened window.
 */
#include <gtest/gtest.h>

#include "LevelPlayFixture.h"
#include "core/Difficulty.h"
#include "core/GlobalValue.h"
#include "platform/fps/PlayerBody.h"
#include "platform/fps/Weapon.h"
#include "platform/fps/WeaponProbe.h"

namespace sl::testing {
namespace {

// What the level gives the player to go on with: hit points back between waves, and an
// ammunition box, or else a mission that ends when the player has nothing left to fire.
class LevelSuppliesTest : public LevelPlayTest {
protected:
  // The defaults give nothing: no hit points, no box and no usable second weapon, so a test names
  // just what it adds.
  struct Setup {
    float hitPointsBetweenWaves = 0.f;
    bool ammoBox = false;
    bool secondWeapon = false;
  };

  // May be called repeatedly in one test. The log is cleared first, so messages of the previous
  // run cannot satisfy or spoil a check on this one.
  void start(const std::vector<int>& waves, const Setup& setup) {
    GlobalValue::SetSelectedLevel(0);
    log().clear();
    // The edit runs inside loadLevels, so capturing `setup` by reference is sound.
    loadLevels({waves}, 5, [&](Json& objects, Json& records) {
      records[0]["hitPointsBetweenWaves"] = setup.hitPointsBetweenWaves;
      if (setup.ammoBox)
        objects[0]["children"].push_back({{"name", "AmmoBox"}, {"components", {{{"type", "AmmoBox"}}}}});
      // The player is found by name because its index depends on how many levels come before it.
      for (Json& object : objects)
        if (object["name"] == "player") arm(object, setup.secondWeapon);
    });
    frames(1);
    seconds(1.5);  // the first wave is out
  }

  // A carried rifle of 5 rounds and 10 in reserve under the weapon holder, and a pistol, carried
  // or not, authored inactive: never taken into hand yet.
  static void arm(Json& player, bool secondWeapon) {
    // Both weapons are in the scene and in the weapon order in either case; "hasWeapon" alone
    // tells whether the pistol is carried.
    Json weapons = Json::array({weapon("rifle", true)});
    Json order = Json::array({"player/weaponObj/rifle"});
    weapons.push_back(weapon("pistol", secondWeapon));
    order.push_back("player/weaponObj/pistol");
    player["components"].push_back({{"type", "PlayerCharacter"}, {"weaponHolder", "player/weaponObj"}});
    player["children"] = Json::array({{{"id", "player/weaponObj"},
                                       {"name", "weaponObj"},
                                       {"components", {{{"type", "WeaponInventory"}, {"weaponOrder", order}}}},
                                       {"children", weapons}}});
  }
  static Json weapon(const std::string& name, bool carried) {
    return {{"id", "player/weaponObj/" + name},
            {"name", name},
            {"active", name == "rifle"},
            {"components", {{{"type", "Weapon"}, {"hasWeapon", carried}, {"magazineSize", 5}, {"reserveRounds", 10}}}}};
  }

  Weapon& rifle() { return *object("player/weaponObj/rifle").getComponent<Weapon>(); }
  PlayerBody& body() { return *object("player").getComponent<PlayerBody>(); }
  // Sets the rifle's two counts and leaves the pistol's rounds alone. Calling empty(0, 1) hands
  // back a single reserve round.
  void empty(int magazine = 0, int reserve = 0) {
    WeaponProbe(rifle()).roundsInMagazine() = magazine;
    rifle().magazine.reserveRounds = reserve;
  }
};

// The difficulty scales what the level gives: Easy twice, Hard half.
TEST_F(LevelSuppliesTest, HitPointsComeBackWhenAWaveIsClearedUpToTheStartingHitPoints) {
  struct Case {
    float given;
    float before;
    float after;
    const char* difficulty = "Normal";
  };
  // The cap shows in the third case: 90 + 30 would be 120 but stops at 100. Easy gives 20 + 60 =
  // 80 and Hard 40 + 15 = 55, while a level that gives 0 still gives 0 on Easy.
  for (const Case& c :
       {Case{0.f, 40.f, 40.f}, Case{30.f, 40.f, 70.f}, Case{30.f, 90.f, 100.f}, Case{30.f, 20.f, 80.f, "Easy"},
        Case{30.f, 40.f, 55.f, "Hard"}, Case{0.f, 40.f, 40.f, "Easy"}}) {
    SCOPED_TRACE(::testing::Message() << "given " << c.given << " at " << c.before << " on " << c.difficulty);
    // Chosen before the level is loaded. The result of named() is dereferenced, so the table may
    // hold known difficulty names only.
    Difficulty::choose(*Difficulty::named(c.difficulty));
    // Two waves of one soldier: a single kill clears a wave without ending the level.
    start({1, 1}, {.hitPointsBetweenWaves = c.given});
    body().hitPoints = c.before;
    shoot(0, 0, 0);
    // No frame has run since the shot, so the hit points have to come back within the kill itself.
    EXPECT_FLOAT_EQ(body().hitPoints, c.after);
  }
}

TEST_F(LevelSuppliesTest, NoHitPointsComeBackAfterTheLastWaveOrToADeadPlayer) {
  start({1, 1}, {.hitPointsBetweenWaves = 30.f});
  shoot(0, 0, 0);
  // Long enough for the second wave to come out, so its soldier can be shot.
  seconds(3.5);
  body().hitPoints = 50.f;
  shoot(0, 1, 0);
  EXPECT_FLOAT_EQ(body().hitPoints, 50.f);

  start({1, 1}, {.hitPointsBetweenWaves = 30.f});
  // Half a hit point already counts as dead here; a living player would end up at 30.5.
  body().hitPoints = 0.5f;
  shoot(0, 0, 0);
  EXPECT_FLOAT_EQ(body().hitPoints, 0.5f);
}

TEST_F(LevelSuppliesTest, NothingLeftToFireWithSoldiersLeftFailsTheMissionAfterTheDelay) {
  // Two soldiers and no supplies: with the rifle emptied and the pistol not carried, nothing can
  // be fired.
  start({2}, {});
  empty();
  // Seen empty in the next frame; the failure comes the full 3 s later.
  EXPECT_EQ(framesUntil([&] { return log().contains("Out of ammunition"); }), 1 + 180);
  EXPECT_TRUE(log().contains("Mission Failed"));
  // The failure is logged first and the window follows another 180 frames later, so about six
  // seconds pass from the last round to the window.
  EXPECT_EQ(framesUntil([&] { return exists("winMissionFail"); }), 180);
  frames(1);
  EXPECT_EQ(text("winMissionFail/txtReason"), "Out of ammunition");
}

TEST_F(LevelSuppliesTest, RoundsComingBackInTimeStartTheDelayAgain) {
  start({2}, {});
  empty();
  // The rifle is empty for 2.5 s and later for 2.9 s, more than 3 s in total but never 3 s without
  // a break. The last 0.2 s brings the second stretch to 3.1 s, and the failure comes.
  seconds(2.5);
  empty(0, 1);
  seconds(0.5);
  empty();
  seconds(2.9);
  EXPECT_FALSE(log().contains("Out of ammunition"));
  seconds(0.2);
  EXPECT_TRUE(log().contains("Out of ammunition"));
}

TEST_F(LevelSuppliesTest, TheMissionGoesOnWhileAnyRoundOrABoxIsLeftOrNoSoldierRemains) {
  struct Case {
    const char* name;
    Setup setup;
    int magazine;
    int reserve;
    bool killWave;
  };
  // Each case has one thing that keeps the mission going. In the pistol case the rifle is empty,
  // but the carried pistol still has its own rounds although it is inactive.
  for (const Case& c : {Case{"a round in the magazine", {}, 1, 0, false}, Case{"a round in reserve", {}, 0, 1, false},
                        Case{"a carried weapon not yet in hand", {.secondWeapon = true}, 0, 0, false},
                        Case{"an ammunition box in the level", {.ammoBox = true}, 0, 0, false},
                        Case{"the last wave cleared", {}, 0, 0, true}}) {
    SCOPED_TRACE(c.name);
    start({1}, c.setup);
    empty(c.magazine, c.reserve);
    if (c.killWave) shoot(0, 0, 0);
    // Twice the 3 s delay, so a failure that was merely late would still be caught.
    seconds(6.0);
    EXPECT_FALSE(log().contains("Out of ammunition"));
    EXPECT_FALSE(log().contains("Mission Failed"));
    // Separates a level that was completed from one that is still being played.
    EXPECT_EQ(log().contains("Level Up"), c.killWave);
  }
}

}  // namespace
}  // namespace sl::testing
