/*
 * Multiplies a soldier's values in place, so a second call would compound: a hearing factor of 0.5
 * would leave a quarter of listenRange.
 */
#include "npc/SoldierDifficulty.h"

#include "core/Difficulty.h"
#include "npc/AI.h"
#include "platform/fps/NpcAttack.h"

namespace sl {

void applyDifficulty(AI& soldier, const Difficulty& difficulty) {
  soldier.shotTimings.delayShootTime *= difficulty.reactionTime;
  soldier.ranges.attackRange *= difficulty.detectionRange;
  // Comes after the scaling, so the reset meets the new range.
  soldier.resetAttackRange();
  soldier.listenRange *= difficulty.hearingRange;
  if (auto* rifle = soldier.getComponent<NpcAttack>()) {
    rifle->damage *= difficulty.damage;
    rifle->baseInaccuracy *= difficulty.spread;
    rifle->inaccuracyPerUnit *= difficulty.spread;
  }
}

}  // namespace sl
