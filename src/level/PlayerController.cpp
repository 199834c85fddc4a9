#include "level/PlayerController.h"

#include "level/GameController.h"
#include "platform/engine/Log.h"
#include "platform/fps/RunStats.h"

namespace sl {

void PlayerController::onCreate() { Instance() = this; }

void PlayerController::MissionFailed() {
  Log::info("Mission Failed");
  if (RunStats* stats = RunStats::of(&gameObject())) stats->end(false);
  GameController* controller = GameController::Instance().get();
  if (!controller) return;
  controller->SetIsComplete(true);
  // The routine is the controller's, so it never outlives the controller; onDisable ends it
  // with this object too, as the player's own failure delay.
  failure_ = controller->startRoutine(controller->MissionFail(3.f));
}

void PlayerController::onDisable() {
  // Deactivated or destroyed, not merely disabled.
  if (gameObject().activeInHierarchy() && !destroyPending()) return;
  stopRoutine(failure_);
}

}  // namespace sl
