#include <cmath>
#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "app/Modules.h"
#include "level/GameController.h"
#include "level/RunSummary.h"
#include "platform/engine/Console.h"
#include "platform/engine/Content.h"
#include "platform/engine/Time.h"
#include "platform/fps/BodyMovement.h"
#include "platform/fps/NpcAgent.h"
#include "platform/fps/PlayerBody.h"
#include "platform/fps/PlayerLook.h"
#include "platform/fps/RunStats.h"
#include "platform/fps/Weapon.h"
#include "platform/fps/WeaponInventory.h"
#include "platform/ui/Text.h"
#include "platform/store/KeyValueStore.h"
#include "platform/store/Prefs.h"
#include "player/Bot.h"
#include "testing/EngineFixture.h"

namespace sl::testing {
namespace {

// The shipped "GamePlay" (player, weapons, HUD, controller, NPC manager) with its levels swapped
// for one small test level: flat ground, the player at the origin looking down +z, and one
// soldier who stands watch where the test puts it, optionally behind a wall.
class BotTest : public EngineTest {
protected:
  BotTest() {
    registerModules();
    store_ = KeyValueStore::open(data_.path() / "prefs.sqlite3");
    Prefs::use(store_.get());
  }
  ~BotTest() override { Prefs::use(nullptr); }

  struct Level {
    std::vector<glm::vec3> soldiers;
    bool wall = false;
    // An ammunition box beside the start, where the shipped levels keep theirs.
    bool ammoBox = false;
  };

  void loadLevel(const glm::vec3& soldier, bool wall) { loadLevel({.soldiers = {soldier}, .wall = wall}); }

  void loadLevel(const Level& setup) {
    Json scene = Content::readJson("scenes", "GamePlay");
    Json objects = Json::array();
    for (const Json& object : scene["objects"])
      if (object.value("template", "").rfind("levels/", 0) != 0) objects.push_back(object);

    Json geometry = Json::array({box("Ground", {0, -0.5, 0}, {200, 1, 200})});
    if (setup.wall) geometry.push_back(box("Wall", {0, 2.5, 15}, {10, 5, 1}));
    Json enemies = Json::array();
    for (size_t i = 0; i < setup.soldiers.size(); ++i) {
      const glm::vec3& soldier = setup.soldiers[i];
      Json enemy = {{"template", "EnemySoldier"},
                    {"name", "enemies" + std::to_string(i)},
                    {"active", false},
                    {"position", {soldier.x, soldier.y, soldier.z}},
                    {"rotation", {0, 180, 0}}};
      enemy["components"] = Json::array({{{"type", "AI"}, {"standWatch", true}, {"walkOnPatrol", false}}});
      enemies.push_back(enemy);
    }
    Json waves = {{"name", "waves0"}};
    waves["children"] = enemies;
    Json start = {{"name", "levelStartPos"}, {"position", {0, 0, 0}}};
    if (setup.ammoBox)
      start["children"] = Json::array({{{"template", "props/AmmoBox"}, {"name", "AmmoBox"}, {"position", {0.8, 0.2, 0.25}}}});
    Json level = {{"id", "levelObjTest"}, {"name", "levelObjTest"}, {"active", false}};
    level["children"] = Json::array({Json{{"name", "Geometry"}, {"children", geometry}}, start, waves});
    objects.push_back(level);
    for (Json& object : objects) {
      if (!object.contains("components")) continue;
      for (Json& component : object["components"])
        if (component["type"] == "GameController")
          component["levels"] = Json::array({record(setup.soldiers.size())});
    }
    scene["objects"] = objects;
    loadScene(scene.dump(), "GamePlay");
    frames(2);
    engine().service<Bot>().setActive(true);
  }

  static Json record(size_t soldiers) {
    Json wave = {{"name", "Wave 1"}};
    wave["enemies"] = Json::array();
    for (size_t i = 0; i < soldiers; ++i) wave["enemies"].push_back("levelObjTest/waves0/enemies" + std::to_string(i));
    Json level = {{"name", "Test Level"}, {"levelObj", "levelObjTest"}, {"levelStartPos", "levelObjTest/levelStartPos"}};
    level["waves"] = Json::array({wave});
    return level;
  }

  static Json box(const std::string& name, glm::vec3 position, glm::vec3 size) {
    return {{"name", name},
            {"position", {position.x, position.y, position.z}},
            {"scale", {size.x, size.y, size.z}},
            {"components", Json::array({{{"type", "BoxCollider"}, {"navigationStatic", true}}})}};
  }

  RunStats& stats() {
    RunStats* found = RunStats::of(GameController::Instance->player.get());
    if (!found) throw std::runtime_error("the player keeps no run stats");
    return *found;
  }

  // Frames until the run ends, at most `seconds` of game time.
  void play(double seconds) {
    for (int i = 0; i < std::lround(seconds / kStep) && !stats().ended; ++i) frames(1);
  }

  TempFolder data_;
  std::unique_ptr<KeyValueStore> store_;
};

TEST_F(BotTest, ASoldierBehindAWallIsNeverShotAndTheLevelIsNotCleared) {
  loadLevel({0, 0, 22}, true);
  play(120.0);
  EXPECT_FALSE(stats().ended);
  EXPECT_EQ(stats().shots, 0);
  EXPECT_EQ(engine().service<Bot>().target(), nullptr);
}

TEST_F(BotTest, TheSameSoldierInTheOpenIsShotAndTheLevelCleared) {
  loadLevel({0, 0, 22}, false);
  play(120.0);
  EXPECT_TRUE(stats().ended);
  EXPECT_TRUE(stats().cleared);
  EXPECT_GE(stats().shots, 1);
  EXPECT_GE(stats().hits, 1);
}

// The mission-complete window shows the numbers the run counted (and the report prints).
TEST_F(BotTest, TheMissionCompleteWindowShowsTheRunsNumbers) {
  loadLevel({0, 0, 40}, false);
  play(120.0);
  ASSERT_TRUE(stats().cleared);
  frames(2);
  auto text = [&](const std::string& name) {
    return Console::resolve(engine(), "winMissionComplete/Panel/RunSummary/" + name).getComponent<Text>()->text;
  };
  EXPECT_GE(stats().shots, 1);
  EXPECT_EQ(text("txtShots"), std::to_string(stats().shots));
  EXPECT_EQ(text("txtHitRate"), std::to_string(stats().hitPercent()) + "%");
  EXPECT_EQ(text("txtHeadShots"), std::to_string(stats().headShots));
  EXPECT_EQ(text("txtRunTime"), RunSummary::clockText(stats().seconds()));
}

TEST(RunSummaryTest, TheClockShowsWholeMinutesAndSeconds) {
  EXPECT_EQ(RunSummary::clockText(0.f), "0:00");
  EXPECT_EQ(RunSummary::clockText(59.99f), "0:59");
  EXPECT_EQ(RunSummary::clockText(61.f), "1:01");
  EXPECT_EQ(RunSummary::clockText(600.f), "10:00");
  EXPECT_EQ(RunSummary::clockText(-3.f), "0:00");
}

// Out of sight to the right at first: found by looking round, then the view holds still for a
// reaction time, turns no faster than a hand moves a mouse, and the soldier is shot.
TEST_F(BotTest, ReactsAfterADelayAndTurnsAtAHumanRate) {
  loadLevel({28, 0, 10}, false);
  const PlayerLook* look = engine().findObjectOfType<PlayerLook>();
  ASSERT_NE(look, nullptr);
  const float maxTurn = Bot::kMaxPixelsPerSecond * look->sensitivity * static_cast<float>(kStep);
  float yaw = look->yaw, fastest = 0.f, yawWhenSpotted = 0.f, turnWhileReacting = 0.f;
  double spotted = -1.0;
  for (int i = 0; i < std::lround(60.0 / kStep) && !stats().ended; ++i) {
    frames(1);
    fastest = std::max(fastest, std::abs(std::remainder(look->yaw - yaw, 360.f)));
    yaw = look->yaw;
    if (spotted < 0.0 && engine().service<Bot>().target()) {
      spotted = Time::time();
      yawWhenSpotted = yaw;
    }
    if (spotted >= 0.0 && Time::time() < spotted + Bot::kMinReaction)
      turnWhileReacting = std::max(turnWhileReacting, std::abs(std::remainder(yaw - yawWhenSpotted, 360.f)));
  }
  ASSERT_GE(spotted, 0.0);
  EXPECT_EQ(turnWhileReacting, 0.f);
  EXPECT_GT(fastest, 0.f);
  EXPECT_LE(fastest, maxTurn * 1.001f);
  EXPECT_TRUE(stats().cleared);
  EXPECT_GE(stats().hits, 1);
}

TEST_F(BotTest, WithItsReserveSpentItRefillsAtTheBoxBesideItAndReloads) {
  loadLevel({.soldiers = {{0, 0, 22}}, .wall = true, .ammoBox = true});
  seconds(2.0);
  Weapon& weapon = *engine().findObjectOfType<WeaponInventory>()->currentWeapon;
  const int magazine = weapon.magazineSize, reserve = weapon.reserveRounds;
  weapon.roundsInMagazine = 0;
  weapon.reserveRounds = 0;
  seconds(8.0);
  EXPECT_TRUE(log().contains("Ammunition refilled"));
  EXPECT_EQ(weapon.roundsInMagazine, magazine);
  EXPECT_EQ(weapon.reserveRounds, reserve - magazine);
}

// Two soldiers in the open, one straight ahead and one off to the side that is shooting.
TEST_F(BotTest, ItTakesOnFirstTheSoldierThatIsShootingAtIt) {
  auto agent = [&](int i) { return Console::resolve(engine(), "levelObjTest/waves0/enemies" + std::to_string(i)).getComponent<NpcAgent>(); };
  auto shooting = [&](NpcAgent* soldier) {
    soldier->target = GameController::Instance->player.get();
    soldier->attackTime = Time::time() + 2.f;
  };
  const Bot& bot = engine().service<Bot>();
  // Spotted with the shot already fired: picked over the one nearer the crosshair.
  loadLevel({.soldiers = {{0, 0, 30}, {12, 0, 30}}});
  for (int i = 0; i < 300 && !bot.target(); ++i) {
    shooting(agent(1));
    frames(1);
  }
  EXPECT_EQ(bot.target(), agent(1));
  // Fighting the quiet one when the other opens fire: turns to the shooter.
  loadLevel({.soldiers = {{0, 0, 30}, {12, 0, 30}}});
  for (int i = 0; i < 300 && !bot.target(); ++i) frames(1);
  ASSERT_EQ(bot.target(), agent(0));
  shooting(agent(1));
  frames(1);
  EXPECT_EQ(bot.target(), agent(1));
}

// Shots crack past from behind without a hit: long before its sweep would look round, the bot
// turns to where they come from and takes the shooter on.
TEST_F(BotTest, ShotAtFromBehindItTurnsToTheShooterBeforeAnyHit) {
  loadLevel({.soldiers = {{0, 0, -30}}});
  NpcAgent* shooter = Console::resolve(engine(), "levelObjTest/waves0/enemies0").getComponent<NpcAgent>();
  const PlayerBody& body = *engine().findObjectOfType<PlayerBody>();
  const Bot& bot = engine().service<Bot>();
  seconds(2.0);
  ASSERT_EQ(bot.target(), nullptr);
  const double firstShot = Time::time();
  for (int i = 0; i < 600 && !bot.target(); ++i) {
    if (i % 60 == 0) {
      shooter->target = GameController::Instance->player.get();
      shooter->attackTime = Time::time() + 2.f;
    }
    frames(1);
  }
  EXPECT_EQ(bot.target(), shooter);
  EXPECT_LT(Time::time() - firstShot, 4.0);
  EXPECT_LT(body.lastHitTime, 0.f);
}

TEST_F(BotTest, ItDucksBehindCoverForAMomentAfterAHitAndWhileItReloads) {
  loadLevel({0, 0, 22}, true);
  seconds(2.0);
  const BodyMovement& stance = *engine().findObjectOfType<BodyMovement>();
  ASSERT_FALSE(stance.crouched);
  engine().findObjectOfType<PlayerBody>()->applyDamage({.damage = 5.f, .attackerPosition = {0, 0, 22}});
  seconds(0.6);
  EXPECT_TRUE(stance.crouched);
  seconds(1.4);
  EXPECT_FALSE(stance.crouched);

  Weapon& weapon = *engine().findObjectOfType<WeaponInventory>()->currentWeapon;
  weapon.roundsInMagazine = 0;
  seconds(0.6);
  ASSERT_TRUE(weapon.reloading);
  EXPECT_TRUE(stance.crouched);
  seconds(weapon.reloadSeconds + 0.6);
  EXPECT_FALSE(weapon.reloading);
  EXPECT_FALSE(stance.crouched);
}

}  // namespace
}  // namespace sl::testing
