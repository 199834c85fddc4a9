#include "level/SpawnNPC.h"

#include "platform/engine/Engine.h"

namespace sl {

void SpawnNPC::onStart() {
  if (!npcObj) return;
  // Placed before its first step, so a soldier's set-up records the spawn point as its post.
  instantiate(npcObj, transform().position(), transform().rotation());
}

}  // namespace sl
