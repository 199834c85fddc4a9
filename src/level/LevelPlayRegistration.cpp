#include "level/LevelPlayRegistration.h"

#include "level/EnemyController.h"
#include "level/GameController.h"
#include "level/MissionFail.h"
#include "level/MissionSuccess.h"
#include "level/PauseManager.h"
#include "level/PlayerController.h"
#include "level/RunSummary.h"
#include "level/SpawnNPC.h"
#include "level/WatchReplay.h"
#include "platform/engine/Console.h"
#include "platform/engine/Log.h"
#include "platform/fps/Damageable.h"
#include "platform/fps/GameHooks.h"
#include "platform/fps/PlayerBody.h"

namespace sl {
namespace {

// A scene without a controller (a test bench, the showcase) has no one to tell: skipped.
void reportKill(Damageable&) {
  Log::info("Enemy Die");
  if (GameController* controller = GameController::Instance().get()) controller->OnEnemyDie();
}

void reportPlayerDeath(PlayerBody&) {
  if (PlayerController* controller = PlayerController::Instance().get()) controller->MissionFailed();
}

void fillHooks(GameHooks& hooks) {
  hooks.killReport = reportKill;
  hooks.deathReport = reportPlayerDeath;
}

// Lethal damage to every living enemy of the wave being fought; nothing while a wave is still
// being prepared or after the last one.
void killWave(ConsoleContext&, const std::vector<std::string>& args) {
  Console::expectArgs(args, 0, 0);
  GameController* controller = GameController::Instance().get();
  if (!controller) return;
  // Snapshot first: the last death clears the wave and moves on to the next.
  std::vector<Ref<Damageable>> targets;
  for (GameObject* enemy : controller->fightingEnemies())
    if (auto* body = enemy->getComponent<Damageable>(); body && !body->isDead()) targets.emplace_back(body);
  for (const Ref<Damageable>& body : targets)
    if (body && !body->isDead())
      body->applyDamage({.damage = body->hitPoints,
                         .direction = body->transform().forward(),
                         .attackerPosition = body->transform().position()});
}

}  // namespace

void registerLevelPlay() {
  registerComponent<GameController>();
  registerComponent<PlayerController>();
  registerComponent<SpawnNPC>();
  registerComponent<EnemyController>();
  registerComponent<MissionSuccess>();
  registerComponent<MissionFail>();
  registerComponent<PauseManager>();
  registerComponent<RunSummary>();
  registerComponent<WatchReplay>();
  GameHooks::fillEveryEngine(fillHooks);
  Console::addCommand("kill-wave", "kill-wave", killWave);
}

}  // namespace sl
