/*
 * Holds the parts of a soldier's agent that need none of the game's decisions: the faction table,
 * the eye point, the move-order voice and the link to its Damageable. That link is two listeners:
 * one may pick a new target from a hit, the other takes the soldier out of play at death.
 */
#include "platform/fps/NpcAgent.h"

#include "platform/engine/Random.h"
#include "platform/engine/Time.h"
#include "platform/fps/Damageable.h"
#include "platform/fps/NpcRegistry.h"
#include "platform/fps/NpcSpawner.h"
#include "platform/fps/PlayerSide.h"
#include "platform/nav/NavAgent.h"

namespace sl {

// Read from the side of `faction`: 3 is hostile to every number but its own, while an unlisted
// faction is hostile to none.
bool NpcAgent::hostile(int faction, int other) {
  switch (faction) {
    case 1: return other == 2 || other == 3;
    case 2: return other == 1 || other == 3;
    case 3: return other != 3;
    default: return false;
  }
}

glm::vec3 NpcAgent::eyePoint() const { return transform().position() + transform().up() * eyeHeight; }

void NpcAgent::followDamage() {
  Damageable* damage = getComponent<Damageable>();
  if (!damage) return;
  // The listeners are stored in the Damageable, so they hold a Ref and check it on each call
  // instead of relying on `this`.
  Ref<NpcAgent> self(this);
  damage->addHitListener([self](Damageable& body, const HitRecord& hit) {
    NpcAgent* agent = self.get();
    if (!agent) return;
    agent->attackedTime = Time::time();
    // The body's extra damage from behind follows this soldier's latest sight test.
    body.attackerBehind = agent->playerIsBehind;
    // Judged before this hit's damage is taken off. From 100, a hit of 40 finds 100 and causes no
    // reaction; the next finds 60, below 65, and does.
    const bool hurt = body.hitPoints < 0.65f * body.initialHitPoints;
    if (!hurt || agent->damaged || agent->huntPlayer || !hit.attacker || hit.byExplosion) return;
    const PlayerSide& side = agent->playerSide();
    NpcAgent* other = hit.attacker->getComponentInParent<NpcAgent>();
    // Fire from a soldier of the same faction matches neither branch and changes no target.
    if (other && other != agent && other->factionNum != agent->factionNum) {
      agent->target = &other->gameObject();
      agent->TargetAIComponent = other;
      agent->targetEyeHeight = other->eyeHeight;
      agent->damaged = true;
    } else if (!other && (hit.byPlayer || hit.attacker.get() == side.player) && side.player &&
               !agent->ignoreFriendlyFire) {
      agent->target = side.player;
      agent->targetEyeHeight = side.eyeHeight();
      agent->playerAttacked = true;
      agent->TargetAIComponent = nullptr;
      agent->damaged = true;
    }
  });
  damage->addDeathListener([self](Damageable&) {
    NpcAgent* agent = self.get();
    if (!agent) return;
    if (agent->vocalFx) agent->vocalFx->stop();
    if (NpcRegistry* registry = NpcRegistry::find()) registry->remove(*agent);
    // Only a soldier that came from a spawner has one to report to.
    if (agent->spawned && agent->SpawnerComponent) agent->SpawnerComponent->remove(*agent);
    agent->stopAllRoutines();
    if (NavAgent* nav = agent->getComponent<NavAgent>()) {
      nav->stop();
      nav->setEnabled(false);
    }
    agent->setEnabled(false);
  });
}

bool NpcAgent::sayMoveOrder() {
  if ((!moveToFx1 && !moveToFx2) || !vocalFx) return false;
  ClipPtr clip = Random::value(RandomStream::Soldiers) > 0.5f ? moveToFx1 : moveToFx2;
  // The draw may land on an empty slot; the check at the top guarantees that the other one is
  // filled.
  if (!clip) clip = moveToFx1 ? moveToFx1 : moveToFx2;
  vocalFx->clip = clip;
  vocalFx->pitch = Random::range(RandomStream::Soldiers, 0.94f, 1.f);
  vocalFx->spatialBlend = 0.f;
  vocalFx->playOneShot(clip);
  return true;
}

}  // namespace sl
