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

const RaycastHit* AI::firstBlocker(const std::vector<RaycastHit>& rayHits, const PlayerSide& side,
                                   const RaycastHit** onTarget) const {
  for (const RaycastHit& hit : rayHits) {
    const bool hitsTarget = belongsTo(hit, target.get());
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
  if (distance <= 0.f) return true;
  const std::vector<RaycastHit> rayHits = Physics::raycastAll(eye, (aim - eye) / distance, distance, searchMask);
  return firstBlocker(rayHits, playerSide(), nullptr) == nullptr;
}

void AI::CanSeeTarget() {
  const float now = Time::time();
  if (now < spawnTime + 1.f) return;

  if ((TargetAIComponent && !TargetAIComponent->isActiveAndEnabled()) || (target && !target->activeInHierarchy())) {
    TargetAIComponent = nullptr;
    target = nullptr;
    targetVisible = false;
    heardTarget = false;
    return;
  }

  const PlayerSide& side = playerSide();
  const glm::vec3 eye = transform().position() + upVec * currentEyeHeight();
  if ((factionNum != 1 || playerAttacked) && side.capsule) {
    const glm::vec3 listeningPoint = side.player->transform().position() + upVec * side.eyeHeight();
    const float dist = glm::distance(eye, listeningPoint);

    const bool targetIsPlayerSide = !target || side.isPlayerOrLean(target.get());
    if (!heardPlayer && !huntPlayer && now > side.dropTime + 2.5f && dist < listenRange && targetIsPlayerSide &&
        side.weapon) {
      WeaponComponent = side.weapon;
      if (now < side.firingStartTime + 2.f && !side.silentWeapon) {
        if (target && target.get() == side.leanObject) {
          targetEyeHeight = 0.f;
          pursueTarget = true;
        } else {
          target = side.player;
          targetEyeHeight = side.eyeHeight();
        }
        heardPlayer = true;
        timeout = now + 6.f;
        return;
      }
    }
    if (huntPlayer) {
      target = side.player;
      targetEyeHeight = side.eyeHeight();
    }
    if (dist < attackRangeAmt) {
      const float lean = std::abs(side.leanAmount);
      if (dist > 2.f && lean > 0.1f && target.get() == side.player && side.leanObject &&
          (now < attackedTime + 6.f || heardPlayer)) {
        targetEyeHeight = 0.f;
        target = side.leanObject;
      }
      if ((dist < 2.f || lean < 0.1f) && target && target.get() == side.leanObject) {
        target = side.player;
        targetEyeHeight = side.eyeHeight();
      }
    }
  }

  const bool aimable = target && (side.isPlayerOrLean(target.get()) || targetIsLiveAgent());
  if (!aimable) {
    targetVisible = false;
    return;
  }

  targetPos = targetAimPoint();
  targetDistance = glm::distance(eye, targetPos);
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

  if (!huntPlayer && timeout < now && now > attackedTime + 6.f && target.get() == side.player && !heardPlayer &&
      !side.sprinting && glm::dot(targetDirection, transform().forward()) < -0.45f) {
    sightBlocked = true;
    playerIsBehind = true;
    targetVisible = false;
    return;
  }

  playerIsBehind = false;
  const RaycastHit* onTarget = nullptr;
  const RaycastHit* blocker = firstBlocker(hits, side, &onTarget);
  const bool blocked = blocker != nullptr;
  if (blocker) sightTo_ = blocker->point;
  if (onTarget) attackHit = *onTarget;

  if (!blocked) {
    targetVisible = true;
    pursueTarget = target.get() == side.leanObject && side.leanObject;
    return;
  }
  sightBlocked = true;
  if (TargetAIComponent && !huntPlayer && now < TargetAIComponent->attackTime &&
      glm::distance(TargetAIComponent->transform().position(), transform().position()) < listenRange) {
    heardTarget = true;
    timeout = now + 6.f;
  }
  targetVisible = false;
}

}  // namespace sl
