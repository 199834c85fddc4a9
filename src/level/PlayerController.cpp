#include "level/PlayerController.h"

#include "level/GameController.h"
#include "platform/engine/Log.h"
#include "platform/fps/RunStats.h"

namespace sl {

void PlayerController::onCreate() { Instance = this; }

void PlayerController::MissionFailed() {
  Log::info("Mission Failed");
  if (RunStats* stats = RunStats::of(&gameObject())) stats->end(false);
  GameController* controller = GameController::Instance.get();
  if (!controller) return;
  controller->SetIsComplete(true);
  startRoutine(controller->MissionFail(3.f));
}

}  // namespace sl
