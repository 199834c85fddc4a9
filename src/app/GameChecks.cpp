/*
 * Loads the scene, stops its controller, activates the levels' objects and steps the engine so
 * that physics and navigation take them in. It then gathers what the checks share into one
 * GameUnderCheck: the controller, navigation, the player's measurements and a record for each
 * level. The wave, placement and sight checks read that and append their findings to a single
 * list. The order matters, since the records and navigation pointers are read only after the
 * second step.
 */
#include "app/GameChecks.h"

#include <algorithm>

#include "app/LevelUnderCheck.h"
#include "app/PlacementChecks.h"
#include "app/SightChecks.h"
#include "app/WaveChecks.h"
#include "level/GameController.h"
#include "npc/AI.h"
#include "platform/engine/Content.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/SceneManager.h"
#include "platform/fps/BodyMovement.h"
#include "platform/fps/Weapon.h"
#include "platform/nav/NavIslands.h"
#include "platform/nav/NavigationService.h"
#include "platform/physics/CapsuleCollider.h"

namespace sl {
namespace {

constexpr double kStepSeconds = 1.0 / 60.0;

// Flattens each level's waves into one soldier list, keeping the wave's index with each soldier.
// Empty references are skipped, and a soldier listed in two waves appears twice. The records hold
// plain pointers into the scene, so they are good only while it stays loaded.
std::vector<LevelUnderCheck> levelsOf(const GameController& controller) {
  std::vector<LevelUnderCheck> levels;
  for (size_t i = 0; i < controller.levels.size(); ++i) {
    const GameController::Levels& record = controller.levels[i];
    LevelUnderCheck level;
    level.index = static_cast<int>(i);
    level.name = record.name;
    level.levelObj = record.levelObj.get();
    level.start = record.levelStartPos.get();
    for (size_t w = 0; w < record.waves.size(); ++w)
      for (const Ref<GameObject>& enemy : record.waves[w].enemies)
        // Another level's soldier named here is the wave checks' to report, not this level's to place.
        if (GameObject* object = enemy.get();
            object && (!level.levelObj || object->transform().isChildOf(level.levelObj->transform())))
          level.soldiers.push_back({object, object->getComponent<AI>(), static_cast<int>(w)});
    levels.push_back(std::move(level));
  }
  return levels;
}

// Whatever the player lacks leaves the defaults of GameUnderCheck in place. The weapon range is a
// maximum: weapons reaching 50 and 300 give 300.
void readPlayer(GameUnderCheck& game) {
  const GameObject* player = game.controller->player.get();
  if (!player) return;
  if (const auto* body = player->getComponent<BodyMovement>()) {
    game.standEye = body->stances.standEyeHeight;
    game.crouchEye = body->stances.crouchEyeHeight;
    game.standHeight = body->stances.standHeight;
  }
  if (const auto* capsule = player->getComponent<CapsuleCollider>()) game.capsuleRadius = capsule->radius;
  for (const Weapon* weapon : player->getComponentsInChildren<Weapon>(true))
    game.weaponRange = std::max(game.weaponRange, weapon->shot.range);
}

}  // namespace

std::vector<std::string> GameChecks::run(Engine& engine) {
  std::vector<std::string> findings;
  const std::vector<std::string> scenes = Content::list("scenes");
  if (std::find(scenes.begin(), scenes.end(), kScene) == scenes.end()) return findings;

  engine.scenes().load(kScene);
  // The step comes before the controller and the active scene's name are read, as those show
  // whether the load worked.
  engine.step(kStepSeconds);
  // A scene that does not load is the file checks' to report.
  GameController* controller = GameController::Instance().get();
  if (engine.scenes().activeSceneName() != kScene || !controller) return findings;
  // Play must not start: the checks read the levels as authored, with no soldier released.
  controller->setEnabled(false);
  for (const GameController::Levels& record : controller->levels)
    if (record.levelObj) record.levelObj->setActive(true);
  // One step puts the levels' colliders in the physics world and their regions in the mesh.
  engine.step(kStepSeconds);

  GameUnderCheck game;
  game.controller = controller;
  NavigationService& navigation = engine.service<NavigationService>();
  game.paths = navigation.pathfinder();
  game.crowd = navigation.crowd();
  // Owned here while game holds a plain pointer to it, so it has to outlive every check below. It
  // stays null without a mesh.
  std::unique_ptr<NavIslands> islands;
  if (navigation.mesh()) islands = std::make_unique<NavIslands>(*navigation.mesh());
  game.islands = islands.get();
  readPlayer(game);
  game.levels = levelsOf(*controller);

  // Reported once for the scene; the loop below then skips the mesh checks for each level without
  // repeating it.
  if (!game.paths || !game.crowd) findings.push_back(std::string(kScene) + ": no navigation mesh; no soldier can move");
  // Runs ahead of the loop, so levels with an incomplete record are still covered by it.
  WaveChecks::runLists(game, findings);
  for (const LevelUnderCheck& level : game.levels) {
    // A level without its object or start gets this one finding and no further checks of its own.
    // When both are absent, only levelObj is named.
    if (!level.levelObj || !level.start) {
      findings.push_back(
          level.finding(!level.levelObj ? "the record names no levelObj" : "the record names no levelStartPos"));
      continue;
    }
    WaveChecks::run(game, level, findings);
    // The wave checks above run even without navigation; placement and sight need both the paths
    // and the crowd.
    if (!game.paths || !game.crowd) continue;
    PlacementChecks::run(game, level, findings);
    SightChecks::run(game, level, findings);
  }
  return findings;
}

}  // namespace sl
