#include <memory>
#include <stdexcept>
#include <string>

#include <gtest/gtest.h>

#include "app/Modules.h"
#include "level/GameController.h"
#include "menus/CharacterSelection.h"
#include "platform/engine/Content.h"
#include "platform/engine/SceneManager.h"
#include "platform/fps/Weapon.h"
#include "platform/fps/WeaponInventory.h"
#include "platform/nav/NavAgent.h"
#include "platform/nav/NavSceneBaker.h"
#include "platform/nav/NavigationService.h"
#include "player/CameraControl.h"
#include "player/ScopeHandler.h"
#include "player/ThirdPersonBody.h"
#include "testing/EngineFixture.h"

namespace sl::testing {
namespace {

// The shipped "GamePlay" as the loading thread leaves it: built from the scene file and the ten
// level files it copies, and prepared (navigation baked).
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

// Every level starts inactive, yet a soldier must find the mesh under it once its level is played.
TEST_F(ShippedGamePlayTest, AgentsOnEveryLevelsGroundAreOnTheMesh) {
  // As a scene load hands it over: the build's mesh when the content is as shipped, else the
  // levels' regions, each joining as an agent stands on it.
  NavSceneBaker::activate(engine(), staged_);
  const auto& levels = controller().levels;
  for (size_t l = 0; l < levels.size(); ++l) {
    std::vector<const GameObject*> spots = {levels[l].levelStartPos.get()};
    for (const auto& wave : levels[l].waves)
      for (const auto& enemy : wave.enemies) spots.push_back(enemy.get());
    for (const GameObject* spot : spots) {
      GameObject* probe = engine().createObject("Probe");
      probe->transform().setPosition(spot->transform().position());
      NavAgent* agent = probe->addComponent<NavAgent>();
      EXPECT_TRUE(agent->isOnNavMesh()) << "level " << l << ", " << spot->name() << " at x "
                                        << spot->transform().position().x;
    }
  }
}

// Slot i + 1 of the player's weapons is character i's weapon: the character screen's numbers are
// the ones that weapon fires with, and its zoom the scope's own magnifications.
TEST_F(ShippedGamePlayTest, EachCharactersWeaponFiresWithTheNumbersItsScreenShows) {
  const WeaponInventory* inventory = nullptr;
  for (const auto& object : staged_.tree.objects())
    if (const WeaponInventory* found = object->getComponent<WeaponInventory>()) inventory = found;
  ASSERT_NE(inventory, nullptr);
  auto list = std::dynamic_pointer_cast<CharacterSelection>(Content::asset("CharacterSelection"));
  ASSERT_NE(list, nullptr);
  ASSERT_GE(inventory->weaponOrder.size(), list->characters.size() + 1);
  for (size_t c = 0; c < list->characters.size(); ++c) {
    const Characters& character = list->characters[c];
    SCOPED_TRACE(character.name);
    const GameObject* slot = inventory->weaponOrder[c + 1].get();
    ASSERT_NE(slot, nullptr);
    const Weapon* weapon = slot->getComponent<Weapon>();
    ASSERT_NE(weapon, nullptr);
    EXPECT_FLOAT_EQ(weapon->shot.damage, character.damage);
    EXPECT_FLOAT_EQ(weapon->shot.fireInterval, character.fireInterval);
    EXPECT_EQ(weapon->magazine.magazineSize, character.magazine);
    const ScopeHandler* scope = slot->getComponent<ScopeHandler>();
    ASSERT_NE(scope, nullptr);
    EXPECT_FLOAT_EQ(scope->magnificationMin, character.zoomMin);
    EXPECT_FLOAT_EQ(scope->magnificationMax, character.zoomMax);
  }
}

// The third person's bodies are listed in the gameplay scene by character index: they must be
// the character list's own models, in its order.
TEST_F(ShippedGamePlayTest, TheThirdPersonBodiesAreTheCharacterListsModelsInItsOrder) {
  const ThirdPersonBody* bodies = nullptr;
  for (const auto& object : staged_.tree.objects())
    if (const auto* found = object->getComponent<ThirdPersonBody>()) bodies = found;
  ASSERT_NE(bodies, nullptr);
  ASSERT_NE(bodies->cameraControl.get(), nullptr);
  auto list = std::dynamic_pointer_cast<CharacterSelection>(Content::asset("CharacterSelection"));
  ASSERT_NE(list, nullptr);
  ASSERT_EQ(bodies->characterModels.size(), list->characters.size());
  for (size_t c = 0; c < list->characters.size(); ++c)
    EXPECT_EQ(bodies->characterModels[c].name(), list->characters[c].characterTemplate.name()) << "character " << c;
}

}  // namespace
}  // namespace sl::testing
