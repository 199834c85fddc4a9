#include <cmath>
#include <cstdint>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "app/Modules.h"
#include "level/GameController.h"
#include "level/RunSummary.h"
#include "platform/engine/Console.h"
#include "platform/engine/Content.h"
#include "platform/engine/Time.h"
#include "platform/fps/BodyMovement.h"
#include "platform/fps/BodyPartDamage.h"
#include "platform/fps/Damageable.h"
#include "platform/fps/NpcAgent.h"
#include "platform/fps/PlayerBody.h"
#include "platform/fps/PlayerCharacter.h"
#include "platform/fps/PlayerLook.h"
#include "platform/fps/RunStats.h"
#include "platform/fps/Weapon.h"
#include "platform/fps/WeaponInventory.h"
#include "platform/fps/WeaponProbe.h"
#include "platform/math/Math.h"
#include "platform/physics/Collider.h"
#include "platform/render/Camera.h"
#include "platform/store/KeyValueStore.h"
#include "platform/store/Prefs.h"
#include "platform/ui/Text.h"
#include "player/Bot.h"
#include "player/ScopeSway.h"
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

  void loadLevel(const glm::vec3& soldier, bool wall) { loadLevel(std::vector<glm::vec3>{soldier}, wall); }

  // Every soldier in the one wave, "enemies0", "enemies1" and so on.
  void loadLevel(const std::vector<glm::vec3>& soldiers, bool wall, const Json& playerParts = Json::array()) {
    Json scene = Content::readJson("scenes", "GamePlay");
    Json objects = Json::array();
    for (const Json& object : scene["objects"])
      if (!object.contains("levelList")) objects.push_back(object);

    Json geometry = Json::array({box("Ground", {0, -0.5, 0}, {200, 1, 200})});
    if (wall) geometry.push_back(box("Wall", {0, 2.5, 15}, {10, 5, 1}));
    Json waves = {{"name", "waves0"}, {"children", Json::array()}};
    for (const glm::vec3& soldier : soldiers) {
      Json enemy = {{"template", "EnemySoldier"},
                    {"name", "enemies" + std::to_string(waves["children"].size())},
                    {"active", false},
                    {"position", {soldier.x, soldier.y, soldier.z}},
                    {"rotation", {0, 180, 0}}};
      enemy["components"] = Json::array({{{"type", "AI"}, {"standWatch", true}, {"walkOnPatrol", false}}});
      waves["children"].push_back(enemy);
    }
    Json start = {{"name", "levelStartPos"}, {"position", {0, 0, 0}}};
    if (ammoBox_)
      start["children"] =
          Json::array({{{"template", "props/AmmoBox"}, {"name", "AmmoBox"}, {"position", {0.8, 0.2, 0.25}}}});
    Json level = {{"id", "levelObjTest"}, {"name", "levelObjTest"}, {"active", false}};
    level["children"] = Json::array({Json{{"name", "Geometry"}, {"children", geometry}}, start, waves});
    objects.push_back(level);
    for (Json& object : objects) {
      if (object.value("name", "") == "player")
        for (Json& child : object["children"])
          if (child.value("name", "") == "leanObj")
            for (const Json& part : playerParts) child["children"].push_back(part);
      if (!object.contains("components")) continue;
      for (Json& component : object["components"])
        if (component["type"] == "GameController") component["levels"] = Json::array({record(soldiers.size())});
    }
    scene["objects"] = objects;
    loadScene(scene.dump(), "GamePlay");
    frames(2);
    engine().service<Bot>().setActive(true);
  }

  static Json record(std::size_t soldiers) {
    Json wave = {{"name", "Wave 1"}, {"enemies", Json::array()}};
    for (std::size_t i = 0; i < soldiers; ++i)
      wave["enemies"].push_back("levelObjTest/waves0/enemies" + std::to_string(i));
    Json level = {
        {"name", "Test Level"}, {"levelObj", "levelObjTest"}, {"levelStartPos", "levelObjTest/levelStartPos"}};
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
    RunStats* found = RunStats::of(GameController::Instance()->player.get());
    if (!found) throw std::runtime_error("the player keeps no run stats");
    return *found;
  }

  // Frames until the run ends, at most `seconds` of game time.
  void play(double seconds) {
    for (int i = 0; i < std::lround(seconds / kStep) && !stats().ended; ++i) frames(1);
  }

  // Where the view pointed as a shot left: the distance to the soldier fought, whether the
  // player aimed, and whether the crosshair was nearer that soldier's head than its torso.
  struct Shot {
    float distance;
    bool scoped;
    bool nearerTheHead;
  };
  // Frames until the run ends, `seconds` of game time pass or `most` shots are out.
  std::vector<Shot> playShots(double seconds, std::size_t most = SIZE_MAX) {
    const Bot& bot = engine().service<Bot>();
    const PlayerCharacter& player = *engine().findObjectOfType<PlayerCharacter>();
    std::vector<Shot> shots;
    glm::vec3 head{0.f}, torso{0.f};
    for (int i = 0; i < std::lround(seconds / kStep) && shots.size() < most && !stats().ended; ++i) {
      // Where the parts stood as the frame began: a killing shot may throw them about after it.
      if (const NpcAgent* target = bot.target()) {
        for (const BodyPartDamage* part : target->gameObject().getComponentsInChildren<BodyPartDamage>()) {
          const glm::vec3 centre = part->getComponent<Collider>()->worldCenter();
          if (part->isHead()) head = centre;
          else if (part->part == "torso") torso = centre;
        }
      }
      const int before = stats().shots;
      frames(1);
      if (stats().shots == before) continue;
      const Transform& eye = Camera::main()->transform();
      shots.push_back(
          {glm::distance(eye.position(), head), player.aiming,
           math::angle(eye.forward(), head - eye.position()) < math::angle(eye.forward(), torso - eye.position())});
    }
    return shots;
  }

  // The next level loaded has an ammunition box beside the start, where the shipped levels
  // keep theirs.
  bool ammoBox_ = false;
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

// Two soldiers, one a few steps off in the open and one far off and small, and a forearm of the
// player's own just in front of its eye, on a layer the shots meet (the player's own layer is
// out of the weapons' masks). The far one is shot through the scope and the near one from the
// hip, the crosshair nearer the head than the body at every shot, and the arm hides neither.
TEST_F(BotTest, ScopesForTheFarSoldierNotTheNearOneAimsAtTheHeadAndIsNotBlockedByItsOwnBody) {
  const Json forearm = {{"name", "forearm"},
                        {"layer", 0},
                        {"position", {0, -0.1, 0.4}},
                        {"components", Json::array({{{"type", "BoxCollider"}, {"size", {0.4, 0.4, 0.1}}}})}};
  loadLevel({{1.5f, 0.f, 3.f}, {0.f, 0.f, 80.f}}, false, Json::array({forearm}));
  const std::vector<Shot> shots = playShots(120.0);

  EXPECT_TRUE(stats().cleared);
  int far = 0, near = 0;
  for (const Shot& shot : shots) {
    SCOPED_TRACE(shot.distance);
    if (shot.distance > 20.f) {
      ++far;
      EXPECT_TRUE(shot.scoped);
    } else if (shot.distance < 5.f) {
      ++near;
      EXPECT_FALSE(shot.scoped);
    }
    EXPECT_TRUE(shot.nearerTheHead);
  }
  EXPECT_GE(far, 1);
  EXPECT_GE(near, 1);
}

// The part worth most is its multiplier times the chance that the weapon's cone puts the round
// inside it. With a head worth 1.5 times the body, a soldier 40 away is aimed at in the head only
// while the cone is narrower there than about the head: a wider one aims at the broader body.
TEST_F(BotTest, AimsAtTheHeadOnlyWhileTheConeIsTightEnoughToBeWorthIt) {
  struct Case {
    float aimSpread;  // degrees
    bool head;
  } cases[] = {{0.f, true}, {0.05f, true}, {1.f, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.aimSpread);
    loadLevel({0.f, 0.f, 40.f}, false);
    GameObject& soldier = Console::resolve(engine(), "levelObjTest/waves0/enemies0");
    for (BodyPartDamage* part : soldier.getComponentsInChildren<BodyPartDamage>(true))
      if (part->isHead()) part->multiplier = 1.5f;
    engine().findObjectOfType<WeaponInventory>()->currentWeapon->accuracy.aimSpread = c.aimSpread;

    const std::vector<Shot> shots = playShots(60.0, 3);
    ASSERT_FALSE(shots.empty());
    for (const Shot& shot : shots) EXPECT_EQ(shot.nearerTheHead, c.head);
  }
}

TEST_F(BotTest, WithItsReserveSpentItRefillsAtTheBoxBesideItAndReloads) {
  ammoBox_ = true;
  loadLevel({0, 0, 22}, true);
  seconds(2.0);
  Weapon& weapon = *engine().findObjectOfType<WeaponInventory>()->currentWeapon;
  const int magazine = weapon.magazine.magazineSize, reserve = weapon.magazine.reserveRounds;
  WeaponProbe(weapon).roundsInMagazine() = 0;
  weapon.magazine.reserveRounds = 0;
  seconds(8.0);
  EXPECT_TRUE(log().contains("Ammunition refilled"));
  EXPECT_EQ(weapon.roundsInMagazine(), magazine);
  EXPECT_EQ(weapon.magazine.reserveRounds, reserve - magazine);
}

// Two soldiers in the open, one straight ahead and one off to the side that is shooting.
TEST_F(BotTest, ItTakesOnFirstTheSoldierThatIsShootingAtIt) {
  auto agent = [&](int i) {
    return Console::resolve(engine(), "levelObjTest/waves0/enemies" + std::to_string(i)).getComponent<NpcAgent>();
  };
  auto shooting = [&](NpcAgent* soldier) {
    soldier->target = GameController::Instance()->player.get();
    soldier->attackTime = Time::time() + 2.f;
  };
  const Bot& bot = engine().service<Bot>();
  // Spotted with the shot already fired: picked over the one nearer the crosshair.
  loadLevel({{0, 0, 30}, {12, 0, 30}}, false);
  for (int i = 0; i < 300 && !bot.target(); ++i) {
    shooting(agent(1));
    frames(1);
  }
  EXPECT_EQ(bot.target(), agent(1));
  // Fighting the quiet one when the other opens fire: turns to the shooter.
  loadLevel({{0, 0, 30}, {12, 0, 30}}, false);
  for (int i = 0; i < 300 && !bot.target(); ++i) frames(1);
  ASSERT_EQ(bot.target(), agent(0));
  shooting(agent(1));
  frames(1);
  EXPECT_EQ(bot.target(), agent(1));
}

// Shots crack past from behind without a hit: long before its sweep would look round, the bot
// turns to where they come from and takes the shooter on.
TEST_F(BotTest, ShotAtFromBehindItTurnsToTheShooterBeforeAnyHit) {
  loadLevel({0, 0, -30}, false);
  NpcAgent* shooter = Console::resolve(engine(), "levelObjTest/waves0/enemies0").getComponent<NpcAgent>();
  const PlayerBody& body = *engine().findObjectOfType<PlayerBody>();
  const Bot& bot = engine().service<Bot>();
  seconds(2.0);
  ASSERT_EQ(bot.target(), nullptr);
  const double firstShot = Time::time();
  for (int i = 0; i < 600 && !bot.target(); ++i) {
    if (i % 60 == 0) {
      shooter->target = GameController::Instance()->player.get();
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
  ASSERT_FALSE(stance.crouched());
  engine().findObjectOfType<PlayerBody>()->applyDamage({.damage = 5.f, .attackerPosition = {0, 0, 22}});
  seconds(0.6);
  EXPECT_TRUE(stance.crouched());
  seconds(1.4);
  EXPECT_FALSE(stance.crouched());

  Weapon& weapon = *engine().findObjectOfType<WeaponInventory>()->currentWeapon;
  WeaponProbe(weapon).roundsInMagazine() = 0;
  seconds(0.6);
  ASSERT_TRUE(weapon.reloading());
  EXPECT_TRUE(stance.crouched());
  seconds(weapon.magazine.reloadSeconds + 0.6);
  EXPECT_FALSE(weapon.reloading());
  EXPECT_FALSE(stance.crouched());
}

// A soldier far off in the open that no hit brings down, shot at through the swaying scope: the
// squeeze lets the view drift off the head, and only a held breath that stills the sway keeps the
// rounds on it. With the breath made worthless the same shots miss far more often.
TEST_F(BotTest, ALongShotThroughTheSwayingScopeMissesMoreOftenWithoutTheBreath) {
  auto hitRate = [&](bool breathWorthless) {
    loadLevel({0.f, 0.f, 120.f}, false);
    Damageable& soldier = *Console::resolve(engine(), "levelObjTest/waves0/enemies0").getComponent<Damageable>();
    soldier.initialHitPoints = soldier.hitPoints = 1e9f;
    if (breathWorthless) engine().findObjectOfType<ScopeSway>()->heldFactor = 1.f;
    const std::vector<Shot> shots = playShots(120.0, 30);
    EXPECT_GE(shots.size(), 24u);
    return shots.empty() ? 0.f : float(stats().headShots) / float(shots.size());
  };
  const float steadied = hitRate(false), unsteadied = hitRate(true);
  std::printf("head-shot rate with the breath %.2f, without %.2f\n", steadied, unsteadied);
  EXPECT_GE(steadied, 0.95f);
  EXPECT_LE(unsteadied, steadied - 0.1f);
}

}  // namespace
}  // namespace sl::testing
