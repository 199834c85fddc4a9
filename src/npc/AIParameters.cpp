/*
 * Builds the field tables of the soldier's settings records, tying each name to its member and,
 * where needed, to a limit. A limit applies to the field named just before it in the chain, so a
 * field inserted between the two would take the limit over. The names are what files and the
 * console see, so renaming one here breaks data that uses it.
 */
#include "npc/AIParameters.h"

#include "platform/engine/GameObject.h"

namespace sl {

void AISpeeds::reflect(Reflect<AISpeeds>& r) {
  r.field("runSpeed", &AISpeeds::runSpeed).nonNegative().field("walkSpeed", &AISpeeds::walkSpeed).nonNegative();
}

void AIModel::reflect(Reflect<AIModel>& r) {
  r.field("objectWithAnims", &AIModel::objectWithAnims)
      .field("idleYaw", &AIModel::idleYaw)
      .limit(-360.0, 360.0)
      .field("movingYaw", &AIModel::movingYaw)
      .limit(-360.0, 360.0);
}

void AIBehaviour::reflect(Reflect<AIBehaviour>& r) {
  r.field("randomSpawnChance", &AIBehaviour::randomSpawnChance)
      .limit(0.0, 1.0)
      .field("patrolOnce", &AIBehaviour::patrolOnce)
      .field("drawDebugGizmos", &AIBehaviour::drawDebugGizmos);
}

// Neither range limits the other. With attackRange at 10 and shootRange at 15, a target at 12 is
// dropped by the chase before it can be shot at, unless the soldier is a hunter.
void AIRanges::reflect(Reflect<AIRanges>& r) {
  r.field("shootRange", &AIRanges::shootRange).nonNegative().field("attackRange", &AIRanges::attackRange).nonNegative();
}

// Both values become waits in the shot sequence, so neither may be negative.
void AIShotTimings::reflect(Reflect<AIShotTimings>& r) {
  r.field("shotDuration", &AIShotTimings::shotDuration)
      .nonNegative()
      .field("delayShootTime", &AIShotTimings::delayShootTime)
      .nonNegative();
}

void AIFootsteps::reflect(Reflect<AIFootsteps>& r) {
  r.field("footSteps", &AIFootsteps::footSteps)
      .field("footStepVol", &AIFootsteps::footStepVol)
      .limit(0.0, 1.0)
      .field("walkStepTime", &AIFootsteps::walkStepTime)
      .nonNegative()
      .field("runStepTime", &AIFootsteps::runStepTime)
      .nonNegative()
      .field("footstepCaptionRange", &AIFootsteps::footstepCaptionRange)
      .nonNegative();
}

void AIVoice::reflect(Reflect<AIVoice>& r) {
  r.field("vocalVol", &AIVoice::vocalVol)
      .limit(0.0, 1.0)
      .field("stayFx1", &AIVoice::stayFx1)
      .field("stayFx2", &AIVoice::stayFx2)
      .field("followFx1", &AIVoice::followFx1)
      .field("followFx2", &AIVoice::followFx2)
      .field("jokeFx", &AIVoice::jokeFx)
      .field("jokeFx2", &AIVoice::jokeFx2)
      .field("jokeActivate", &AIVoice::jokeActivate)
      .nonNegative()
      .field("voiceLines", &AIVoice::voiceLines);
}

// A chance of 0 silences taunts, as the roll must fall below it. A delay of 0 lets each later pass
// roll.
void AITaunts::reflect(Reflect<AITaunts>& r) {
  r.field("tauntSnds", &AITaunts::tauntSnds)
      .field("cancelAttackTaunt", &AITaunts::cancelAttackTaunt)
      .field("tauntDelay", &AITaunts::tauntDelay)
      .nonNegative()
      .field("tauntChance", &AITaunts::tauntChance)
      .limit(0.0, 1.0)
      .field("tauntVol", &AITaunts::tauntVol)
      .limit(0.0, 1.0)
      .field("alertSnds", &AITaunts::alertSnds)
      .field("alertVol", &AITaunts::alertVol)
      .limit(0.0, 1.0);
}

}  // namespace sl
