/*
 * Plays each shipped level headless and checks that the first soldier of its first wave, told to
 * hunt, sees the player and wounds them within sixty seconds of game time. The fixture points
 * Prefs at a database in its own temporary folder. The test stores the level number there before
 * loading the scene, switches the hunter on with a console line, takes the range from the other
 * soldiers' attacks, then steps frames until a wound or the time limit.
 */
#include <memory>
#include <sstream>
#include <string>

#include <gtest/gtest.h>
#include <glm/geometric.hpp>

#include "app/Modules.h"
#include "level/GameController.h"
#include "npc/AI.h"
#include "npc/AIProbe.h"
#include "platform/engine/Console.h"
#include "platform/engine/SceneManager.h"
#include "platform/fps/NpcAttack.h"
#include "platform/fps/PlayerBody.h"
#include "platform/store/KeyValueStore.h"
#include "platform/store/Prefs.h"
#include "testing/EngineFixture.h"

namespace sl::testing {
namespace {

constexpr double kMinute = 60.0;

// One shipped level, played headless from its start with the player standing still at the start.
class ShippedHuntersTest : public EngineTest, public ::testing::WithParamInterface<int> {
protected:
  ShippedHuntersTest() {
    registerModules();
    store_ = KeyValueStore::open(data_.path() / "prefs.sqlite3");
    Prefs::use(store_.get());
  }
  // The destructor body runs before the members are destroyed, so Prefs drops its raw pointer
  // while store_ still owns the store.
  ~ShippedHuntersTest() override { Prefs::use(nullptr); }

  void console(const std::string& line) {
    std::ostringstream out;
    ConsoleContext context{engine(), [this](int n) { frames(n); }, kStep, out};
    Console::execute(context, line);
  }

  TempFolder data_;
  std::unique_ptr<KeyValueStore> store_;
};

// The level's other soldiers play on but their shots reach nothing, so that each wound is the
// hunter's. The run stops at the first wound.
TEST_P(ShippedHuntersTest, AFirstWaveHunterFindsSightOfThePlayerAndWoundsThemWithinAMinute) {
  const int level = GetParam();
  Prefs::setInt("SelectedLevel", level);
  engine().scenes().load("GamePlay");
  frames(2);
  ASSERT_NE(GameController::Instance().get(), nullptr);
  const std::string levelName = "levelObj" + std::to_string(level);
  // For level 3 this sends "set levelObj3/waves0/enemies0 AI huntPlayer true"; the lookup below
  // takes that soldier by index instead of by path.
  console("set " + levelName + "/waves0/enemies0 AI huntPlayer true");
  const auto& waves = GameController::Instance()->levels.at(static_cast<size_t>(level)).waves;
  AI* hunter = waves.at(0).enemies.at(0)->getComponent<AI>();
  for (const auto& wave : waves)
    for (const auto& enemy : wave.enemies)
      if (enemy.get() != &hunter->gameObject()) enemy->getComponent<NpcAttack>()->range = 0.f;
  ASSERT_NE(hunter, nullptr);
  const PlayerBody* player = engine().findAny("player")->getComponent<PlayerBody>();
  ASSERT_NE(player, nullptr);
  const float full = player->hitPoints;

  double played = 0.0;
  // Time is counted in steps, not by the clock, so a slow machine plays the same sixty seconds.
  while (played < kMinute && player->hitPoints >= full) {
    frames(1);
    played += kStep;
  }
  ASSERT_LT(player->hitPoints, full) << levelName << ": unhurt after a minute; the hunter is " << hunter->stateName()
                                     << " at (" << hunter->transform().position().x << ", "
                                     << hunter->transform().position().y << ", " << hunter->transform().position().z
                                     << ") after " << hunter->getComponent<NpcAttack>()->shotsFired << " shots";
  EXPECT_TRUE(AIProbe(*hunter).targetVisible()) << levelName;
  // The loop stopped on the frame of the wound, so the hunter should still be about where the shot
  // came from; a hit from 3 units away or more fails.
  EXPECT_LT(glm::distance(player->lastHitFrom, hunter->transform().position()), 3.f) << levelName;
  EXPECT_LT(glm::distance(hunter->transform().position(), player->transform().position()), hunter->ranges.shootRange)
      << levelName;
  RecordProperty("secondsToFirstWound", std::to_string(played));
}

// Range leaves out its end, so the levels run from 0 to 9.
INSTANTIATE_TEST_SUITE_P(EveryShippedLevel, ShippedHuntersTest, ::testing::Range(0, 10));

}  // namespace
}  // namespace sl::testing
