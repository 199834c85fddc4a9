#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "app/Modules.h"
#include "level/GameController.h"
#include "npc/AI.h"
#include "platform/engine/SceneManager.h"
#include "platform/store/KeyValueStore.h"
#include "platform/store/Prefs.h"
#include "testing/EngineFixture.h"

namespace sl::testing {
namespace {

// The shipped "GamePlay" loaded as the game loads it, with every level's every soldier released.
class ShippedSoldiersTest : public EngineTest {
protected:
  ShippedSoldiersTest() {
    registerModules();
    store_ = KeyValueStore::open(data_.path() / "prefs.sqlite3");
    Prefs::use(store_.get());
  }
  ~ShippedSoldiersTest() override { Prefs::use(nullptr); }

  TempFolder data_;
  std::unique_ptr<KeyValueStore> store_;
};

TEST_F(ShippedSoldiersTest, EverySoldierOfEveryLevelSpawnsOntoTheNavigationMesh) {
  engine().scenes().load("GamePlay");
  frames(2);  // loaded, and the controller has set up the selected level
  ASSERT_NE(GameController::Instance.get(), nullptr);
  int soldiers = 0;
  for (const auto& level : GameController::Instance->levels) {
    level.levelObj->setActive(true);
    for (const auto& wave : level.waves)
      for (const auto& enemy : wave.enemies) {
        enemy->setActive(true);
        ++soldiers;
      }
  }
  seconds(1.0);
  for (const LogLine& line : log().lines()) EXPECT_EQ(line.text.find("NPC can't find Navmesh"), std::string::npos);
  for (const auto& level : GameController::Instance->levels)
    for (const auto& wave : level.waves)
      for (const auto& enemy : wave.enemies) {
        const AI* ai = enemy->getComponent<AI>();
        ASSERT_NE(ai, nullptr) << enemy->name();
        const std::string state = ai->stateName();
        EXPECT_TRUE(state == "Watching" || state == "Patrolling" || state == "Hunting" || state == "Attacking" ||
                    state == "Shooting")
            << level.name << ": " << enemy->name() << " is " << state;
      }
  EXPECT_GT(soldiers, 20);
}

}  // namespace
}  // namespace sl::testing
