#pragma once
#include <glm/vec3.hpp>

#include "platform/engine/Component.h"
#include "platform/engine/Reflect.h"
#include "platform/fps/NpcAgent.h"

namespace sl {

// A box volume that sends one soldier to a place the first time the player walks in, and turns
// the soldier toward the player once it has arrived.
class MoveTrigger : public Component {
public:
  static void reflect(Reflect<MoveTrigger>& r) {
    r.field("npc", &MoveTrigger::npc)
        .field("movePosition", &MoveTrigger::movePosition)
        .field("run", &MoveTrigger::run)
        .field("size", &MoveTrigger::size)
        .runtimeField("triggered", &MoveTrigger::triggered);
  }

  Ref<NpcAgent> npc;
  Ref<GameObject> movePosition;
  bool run = true;
  glm::vec3 size{4.f, 3.f, 4.f};  // the volume, centred on this object and turned with it

  bool triggered = false;

  // The player's body overlaps the volume now.
  bool playerInside() const;
  void onUpdate() override;
};

}  // namespace sl
