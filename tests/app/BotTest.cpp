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
#include "platform/fps/PlayerLook.h"
#include "platform/ui/Text.h"
#include "platform/fps/RunStats.h"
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

  void loadLevel(const glm::vec3& soldier, bool wall) {
    Json scene = Content::readJson("scenes", "GamePlay");
    Json objects = Json::array();
    for (const Json& object : scene["objects"])
      if (object.value("template", "").rfind("levels/", 0) != 0) objects.push_back(object);

    Json geometry = Json::array({box("Ground", {0, -0.5, 0}, {200, 1, 200})});
    if (wall) geometry.push_back(box("Wall", {0, 2.5, 15}, {10, 5, 1}));
    Json enemy = {{"template", "EnemySoldier"},
                  {"name", "enemies0"},
                  {"active", false},
                  {"position", {soldier.x, soldier.y, soldier.z}},
                  {"rotation", {0, 180, 0}}};
    enemy["components"] = Json::array({{{"type", "AI"}, {"standWatch", true}, {"walkOnPatrol", false}}});
    Json waves = {{"name", "waves0"}};
    waves["children"] = Json::array({enemy});
    Json start = {{"name", "levelStartPos"}, {"position", {0, 0, 0}}};
    Json level = {{"id", "levelObjTest"}, {"name", "levelObjTest"}, {"active", false}};
    level["children"] = Json::array({Json{{"name", "Geometry"}, {"children", geometry}}, start, waves});
    objects.push_back(level);
    for (Json& object : objects) {
      if (!object.contains("components")) continue;
      for (Json& component : object["components"])
        if (component["type"] == "GameController")
          component["levels"] = Json::array({record()});
    }
    scene["objects"] = objects;
    loadScene(scene.dump(), "GamePlay");
    frames(2);
    engine().service<Bot>().setActive(true);
  }

  static Json record() {
    Json wave = {{"name", "Wave 1"}};
    wave["enemies"] = Json::array({"levelObjTest/waves0/enemies0"});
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

}  // namespace
}  // namespace sl::testing
