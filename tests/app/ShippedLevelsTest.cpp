#include <glm/geometric.hpp>
#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "app/Modules.h"
#include "level/GameController.h"
#include "platform/engine/SceneManager.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Physics.h"
#include "platform/physics/PhysicsLayers.h"
#include "platform/store/KeyValueStore.h"
#include "platform/store/Prefs.h"
#include "testing/EngineFixture.h"

namespace sl::testing {
namespace {

// The shipped "GamePlay" with every level's geometry in the world at once (they lie far apart).
class ShippedLevelsTest : public EngineTest {
protected:
  ShippedLevelsTest() {
    registerModules();
    store_ = KeyValueStore::open(data_.path() / "prefs.sqlite3");
    Prefs::use(store_.get());
    engine().scenes().load("GamePlay");
    frames(2);
    for (const auto& level : GameController::Instance()->levels) level.levelObj->setActive(true);
    frames(1);
  }
  ~ShippedLevelsTest() override { Prefs::use(nullptr); }

  // What stands in the column from the feet up to 4 units over a spot: a soldier or the player
  // placed there would be inside it or pinned under it. Characters themselves do not count.
  std::string obstructionAbove(const glm::vec3& feet) {
    const std::uint32_t mask = kAllLayers & ~layerBit(13) & ~layerBit(11);
    auto hit = Physics::raycast(feet + glm::vec3(0, 4, 0), {0, -1, 0}, 3.7f, mask);
    return hit ? hit->object->name() : "";
  }

  // Whether there is ground within half a unit under the feet, so nothing starts in the air.
  bool standsOnSomething(const glm::vec3& feet) {
    const std::uint32_t mask = kAllLayers & ~layerBit(13) & ~layerBit(11);
    return Physics::raycast(feet + glm::vec3(0, 0.3f, 0), {0, -1, 0}, 0.8f, mask).has_value();
  }

  TempFolder data_;
  std::unique_ptr<KeyValueStore> store_;
};

// No soldier is placed in a crate, a wall or a sandbag, under a floor it cannot stand up under
// or in the air, nor nearer the player's start than 20 units or farther than 150; nor is the
// player.
TEST_F(ShippedLevelsTest, EverySoldierAndStartStandsInTheOpen) {
  int spots = 0;
  for (const auto& level : GameController::Instance()->levels) {
    const glm::vec3 start = level.levelStartPos->transform().position();
    EXPECT_EQ(obstructionAbove(start), "") << level.name << ": the start";
    EXPECT_TRUE(standsOnSomething(start)) << level.name << ": the start";
    for (const auto& wave : level.waves)
      for (const auto& enemy : wave.enemies) {
        const std::string name =
            level.name + ": " + enemy->transform().parent()->gameObject().name() + "/" + enemy->name();
        EXPECT_EQ(obstructionAbove(enemy->transform().position()), "") << name;
        EXPECT_TRUE(standsOnSomething(enemy->transform().position())) << name;
        const float away = glm::distance(enemy->transform().position(), start);
        EXPECT_GE(away, 20.f) << name;
        EXPECT_LE(away, 150.f) << name;
        ++spots;
      }
  }
  EXPECT_GT(spots, 40);
}

}  // namespace
}  // namespace sl::testing
