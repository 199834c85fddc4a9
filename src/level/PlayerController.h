#pragma once
#include "platform/engine/Component.h"
#include "platform/engine/GameState.h"
#include "platform/engine/Reflect.h"

namespace sl {

// The player's side of the level: the player's death ends the mission as failed.
class PlayerController : public Component {
public:
  static void reflect(Reflect<PlayerController>& r) { r.op("MissionFailed", &PlayerController::MissionFailed); }

  struct RunState {
    Ref<PlayerController> Instance;
  };
  static Ref<PlayerController>& Instance() { return gameState<RunState>().Instance; }

  // Raises the outcome latch and opens the mission-failed window 3 seconds later, unless this
  // object is deactivated or destroyed first.
  void MissionFailed();

  void onCreate() override;
  void onDisable() override;

private:
  RoutineHandle failure_;
};

}  // namespace sl
