/*
 * Decides whether a soldier sees or hears its target. CanSeeTarget works in a fixed order: drop a
 * vanished target, listen for the player's shot, swap between the player's body and leaning head,
 * then cast a ray at what remains. The outcome lands in targetVisible, heardPlayer and
 * heardTarget, which wantsAttack reads. The same blocking rule serves sightLineClear, so a
 * possible firing position is judged as the soldier's own sight is.
 */
#include <glm/geometric.hpp>

#include "npc/AI.h"
#include "platform/engine/Time.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Physics.h"

namespace sl {
namespace {

// A hit belongs to an object when its collider sits on that object or below it.
bool belongsTo(const RaycastHit& hit, const GameObject* object) {
  if (!object || !hit.object) return false;
  for (const Transform* t = &hit.object->transform(); t; t = t->parent())
    if (&t->gameObject() == object) return true;
  return false;
}

}  // namespace

// Relies on the hits running from near to far. Null means nothing blocks, whether the ray met the
// target or met nothing; onTarget is written only when the target was met.
const RaycastHit* AI::firstBlocker(const std::vector<RaycastHit>& rayHits, const PlayerSide& side,
                                   const RaycastHit** onTarget) const {
  for (const RaycastHit& hit : rayHits) {
    const bool hitsTarget = belongsTo(hit, target.get());
    // The soldier's own colliders never block. For faction 1 the player's capsule and lean
    // collider do while playerAttacked is unset, even if they belong to the target.
    if ((!hitsTarget && !belongsTo(hit, &gameObject())) ||
        (!playerAttacked && factionNum == 1 && hit.collider &&
         (hit.collider == side.capsule || hit.collider == side.leanCollider)))
      return &hit;
    if (hitsTarget) {
      if (onTarget) *onTarget = &hit;
      return nullptr;
    }
  }
  return nullptr;
}

bool AI::sightLineClear(glm::vec3 eye, glm::vec3 aim) const {
  if (!target) return false;
  const float distance = glm::distance(eye, aim);
  // Equal points count as clear, and leaving here avoids dividing by zero below.
  if (distance <= 0.f) return true;
  const std::vector<RaycastHit> rayHits = Physics::raycastAll(eye, (aim - eye) / distance, distance, searchMask);
  return firstBlocker(rayHits, playerSide(), nullptr) == nullptr;
}

void AI::CanSeeTarget() {
  const float now = Time::time();
  // Until the settling time after spawning is over, the pass changes nothing.
  if (now < spawnTime + kSightSettleSeconds) return;
  if (forgetVanishedTarget()) return;

  const PlayerSide& side = playerSide();
  const glm::vec3 eye = transform().position() + upVec * currentEyeHeight();
  // Faction 1 pays the player no heed here until playerAttacked is set.
  if ((factionNum != 1 || playerAttacked) && side.capsule) {
    const glm::vec3 listeningPoint = side.player->transform().position() + upVec * side.eyeHeight();
    const float dist = glm::distance(eye, listeningPoint);
    // A heard shot ends the pass without a ray; targetVisible keeps its old value, and heardPlayer
    // alone is enough for wantsAttack.
    if (hearShot(side, dist, now)) return;
    if (huntPlayer) {
      target = side.player;
      targetEyeHeight = side.eyeHeight();
    }
    if (dist < attackRangeAmt) followLean(side, dist, now);
  }

  const bool aimable = target && (side.isPlayerOrLean(target.get()) || targetIsLiveAgent());
  if (!aimable) {
    targetVisible = false;
    return;
  }
  lookAtTarget(side, eye, now);
}

// A null component or target does not count as vanished; only one that is set but inactive does.
// heardPlayer is left as it was.
bool AI::forgetVanishedTarget() {
  if (!(TargetAIComponent && !TargetAIComponent->isActiveAndEnabled()) && !(target && !target->activeInHierarchy()))
    return false;
  TargetAIComponent = nullptr;
  target = nullptr;
  targetVisible = false;
  heardTarget = false;
  return true;
}

// A loud shot of the player's within listening range turns the soldier to it.
bool AI::hearShot(const PlayerSide& side, float distance, float now) {
  const bool targetIsPlayerSide = !target || side.isPlayerOrLean(target.get());
  if (!(!heardPlayer && !huntPlayer && now > side.dropTime + kDropQuietSeconds && distance < listenRange &&
        targetIsPlayerSide && side.weapon))
    return false;
  // Noted even when the shot test below fails.
  WeaponComponent = side.weapon;
  if (!(now < side.firingStartTime + kShotHeardSeconds && !side.silentWeapon)) return false;
  if (target && target.get() == side.leanObject) {
    // The lean object is itself the point to aim at, so no height is added to it.
    targetEyeHeight = 0.f;
    pursueTarget = true;
  } else {
    target = side.player;
    targetEyeHeight = side.eyeHeight();
  }
  heardPlayer = true;
  timeout = now + kAlertSeconds;
  return true;
}

// A player leaning out is seen by the leaning head; one upright again, or close, by the body.
void AI::followLean(const PlayerSide& side, float distance, float now) {
  const float lean = std::abs(side.leanAmount);
  // Turning to the lean object needs both distance and lean above their limits, while either one
  // below its limit turns back to the body. Values exactly on a limit change nothing, and the two
  // swaps cannot both happen in one pass.
  if (distance > kLeanSightMinDistance && lean > kLeaningAmount && target.get() == side.player && side.leanObject &&
      (now < attackedTime + kAlertSeconds || heardPlayer)) {
    targetEyeHeight = 0.f;
    target = side.leanObject;
  }
  if ((distance < kLeanSightMinDistance || lean < kLeaningAmount) && target && target.get() == side.leanObject) {
    target = side.player;
    targetEyeHeight = side.eyeHeight();
  }
}

void AI::lookAtTarget(const PlayerSide& side, glm::vec3 eye, float now) {
  targetPos = targetAimPoint();
  targetDistance = glm::distance(eye, targetPos);
  // Facing forward stands in when eye and aim point coincide, where a division would give no
  // direction.
  targetDirection = targetDistance > 0.f ? (targetPos - eye) / targetDistance : transform().forward();
  if (targetDistance > attackRangeAmt) {
    targetVisible = false;
    sightBlocked = true;
    return;
  }
  Physics::raycastAll(eye, targetDirection, targetDistance, searchMask, hits);
  sightBlocked = false;
  sightCast_ = true;
  sightFrom_ = eye;
  sightTo_ = targetPos;

  // An unalerted soldier does not notice a player at its back who is neither heard nor sprinting,
  // even with a clear line.
  if (!huntPlayer && timeout < now && now > attackedTime + kAlertSeconds && target.get() == side.player &&
      !heardPlayer && !side.sprinting && glm::dot(targetDirection, transform().forward()) < kBehindFacing) {
    sightBlocked = true;
    playerIsBehind = true;
    targetVisible = false;
    return;
  }

  playerIsBehind = false;
  const RaycastHit* onTarget = nullptr;
  const RaycastHit* blocker = firstBlocker(hits, side, &onTarget);
  // The recorded sight line is cut off at the blocker.
  if (blocker) sightTo_ = blocker->point;
  if (onTarget) attackHit = *onTarget;

  if (!blocker) {
    targetVisible = true;
    pursueTarget = target.get() == side.leanObject && side.leanObject;
    return;
  }
  sightBlocked = true;
  // A hidden target still gives itself away if it is within listenRange and its attackTime lies
  // ahead.
  if (TargetAIComponent && !huntPlayer && now < TargetAIComponent->attackTime &&
      glm::distance(TargetAIComponent->transform().position(), transform().position()) < listenRange) {
    heardTarget = true;
    timeout = now + kAlertSeconds;
  }
  targetVisible = false;
}

}  // namespace sl
