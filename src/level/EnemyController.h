#pragma once
#include "platform/engine/Component.h"
#include "platform/engine/Reflect.h"

namespace sl {

// Marks an enemy of the level's cast. It has no behaviour of its own; OnDead is there for
// events that designers bind to an enemy's death.
class EnemyController : public Component {
public:
  static void reflect(Reflect<EnemyController>& r) { r.op("OnDead", &EnemyController::OnDead); }

  void OnDead() {}
};

}  // namespace sl
