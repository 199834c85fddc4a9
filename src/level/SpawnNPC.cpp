/*
 * Instantiates npcObj on start, then sets the copy's position and rotation from this object's own
 * transform.
 */
#include "level/SpawnNPC.h"

#include "platform/engine/Engine.h"

namespace sl {

void SpawnNPC::onStart() {
  if (!npcObj) return;
  GameObject* copy = instantiate(npcObj);
  copy->transform().setPositionAndRotation(transform().position(), transform().rotation());
}

}  // namespace sl
