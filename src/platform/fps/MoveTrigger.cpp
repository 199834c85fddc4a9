/*
 * Polls in two stages: until triggered it waits for the player's capsule to enter the box, then it
 * watches for the soldier's arrival. The soldier's followed flag marks the order as under way
 * between the two.
 */
#include "platform/fps/MoveTrigger.h"

#include <glm/geometric.hpp>

#include "platform/fps/NpcAgent.h"
#include "platform/fps/PlayerSide.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Physics.h"

namespace sl {

bool MoveTrigger::playerInside() const {
  const PlayerSide side = npc ? npc->playerSide() : PlayerSide{};
  if (!side.capsule) return false;
  // The overlap takes half extents: the default size of 4 x 3 x 4 reaches 2, 1.5 and 2 from the
  // centre.
  for (Collider* collider : Physics::overlapBox(transform().position(), size * 0.5f, transform().rotation()))
    if (collider == side.capsule) return true;
  return false;
}

void MoveTrigger::onUpdate() {
  if (!npc || !movePosition) return;
  if (!triggered) {
    if (npc->isActiveAndEnabled() && !npc->followed && playerInside()) {
      npc->GoToPosition(movePosition->transform().position(), run);
      npc->followed = true;
      triggered = true;
    }
    return;
  }
  // Clearing followed below makes the turn start once per arrival, not on each frame spent near
  // the goal.
  if (npc->followed &&
      glm::distance(npc->transform().position(), movePosition->transform().position()) < npc->pickNextDestDist) {
    npc->cancelRotate = false;
    if (const PlayerSide side = npc->playerSide(); side.player)
      npc->startTurn(side.player->transform().position(), 10.f, 2.f, false);
    npc->followed = false;
  }
}

}  // namespace sl
