#include <memory>
#include <stdexcept>
#include <string>

#include <gtest/gtest.h>

#include "app/Modules.h"
#include "level/GameController.h"
#include "platform/engine/SceneManager.h"
#include "testing/EngineFixture.h"

namespace sl::testing {
namespace {

// The shipped "GamePlay" as the loading thread leaves it: built from the scene file and the ten
// level files it copies, and prepared.
class ShippedGamePlayTest : public EngineTest {
protected:
  ShippedGamePlayTest() {
    registerModules();
    staged_ = SceneManager::stage("GamePlay");
    SceneManager::prepare(staged_);
  }

  const GameController& controller() const {
    for (const auto& object : staged_.tree.objects())
      if (const GameController* found = object->getComponent<GameController>()) return *found;
    throw std::runtime_error("the scene has no GameController");
  }

  StagedScene staged_;
};

TEST_F(ShippedGamePlayTest, EachLevelIsAFileOfItsOwnThatTheRecordsReachInto) {
  const auto& levels = controller().levels;
  ASSERT_EQ(levels.size(), 10u);
  for (size_t l = 0; l < levels.size(); ++l) {
    const std::string name = "levelObj" + std::to_string(l);
    SCOPED_TRACE(name);
    const GameObject* level = levels[l].levelObj.get();
    ASSERT_NE(level, nullptr);
    EXPECT_EQ(level->name(), name);
    EXPECT_EQ(level->transform().parent(), nullptr);
    EXPECT_FALSE(level->activeSelf());
    ASSERT_NE(levels[l].levelStartPos.get(), nullptr);
    EXPECT_EQ(levels[l].levelStartPos->transform().parent(), &level->transform());
    ASSERT_FALSE(levels[l].waves.empty());
    for (const auto& wave : levels[l].waves)
      for (const auto& enemy : wave.enemies) {
        ASSERT_NE(enemy.get(), nullptr);
        EXPECT_EQ(enemy->name().rfind("enemies", 0), 0u) << enemy->name();
        EXPECT_TRUE(enemy->transform().isChildOf(level->transform()));
      }
  }
}

}  // namespace
}  // namespace sl::testing
