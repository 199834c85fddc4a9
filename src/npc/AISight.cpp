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
  const glm::vec3 eye = transform().position() + upVec * eyeHeight;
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

  targetPos = target->transform().position() + target->transform().up() * targetEyeHeight;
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
  bool blocked = false;
  for (const RaycastHit& hit : hits) {
    const bool onTarget = belongsTo(hit, target.get());
    if ((!onTarget && !belongsTo(hit, &gameObject())) ||
        (!playerAttacked && factionNum == 1 && hit.collider &&
         (hit.collider == side.capsule || hit.collider == side.leanCollider))) {
      blocked = true;
      sightTo_ = hit.point;
      break;
    }
    if (onTarget) {
      attackHit = hit;
      break;
    }
  }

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
