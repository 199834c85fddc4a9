#include "npc/NpcRegistration.h"

#include "npc/AI.h"

namespace sl {

void registerNpcComponents() { registerComponent<AI>(); }

}  // namespace sl
