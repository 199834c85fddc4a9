/*
 * Runs a soldier's attack as one looping routine whose passes each check the target, speak, chase,
 * test sight, and then shoot, close in or search. The steps work through shared fields: the aim
 * point set each pass steers both the turn and the facing check, the alert time decides when a
 * search is given up, and attackFinished holds movement back while a shot runs. The shot and the
 * turn are routines of their own; the loop waits for the shot to end but lets the turn run on
 * across passes.
 */
#include <algorithm>

#include <glm/geometric.hpp>

#include "npc/AI.h"
#include "platform/anim/Animator.h"
#include "platform/engine/Random.h"
#include "platform/engine/Time.h"
#include "platform/fps/NpcAttack.h"
#include "platform/math/Math.h"
#include "platform/nav/NavAgent.h"

namespace sl {

Routine AI::AttackTarget() {
  attacking_ = true;
  // However the attack ends, the soldier is up from any cover it took.
  struct Done {
    AI& ai;
    ~Done() {
      ai.attacking_ = false;
      ai.setCrouched(false);
    }
  } done{*this};

  for (;;) {
    // The wait is a full settle time whatever has already passed: an attack begun 0.4 s after the
    // load first decides at about 1.4 s.
    if (Time::timeSinceLevelLoad() < kLevelSettleSeconds) co_await WaitSeconds{kLevelSettleSeconds};
    if (attackLost()) co_return;
    tauntOrAlert(Time::time());

    const PlayerSide& side = playerSide();
    const float d = glm::distance(transform().position(), target->transform().position());
    if (!pursue(side, d)) co_return;

    // Set before engage and mayShoot, which turn toward this point and measure the facing against
    // it.
    lastVisibleTargetPosition =
        pursueTarget && side.leanObject ? side.leanObject->transform().position() : targetAimPoint();
    CanSeeTarget();
    takeCover();

    // Leaving a position it was hit at or flanked at, the soldier runs to its next one rather
    // than stopping to shoot on the way.
    const bool relocating = firingPosition_.relocating() && headingForPosition();
    if (targetVisible && !relocating) {
      engage(d);
      if (mayShoot(d)) {
        if (attackFinished) {
          // The loop sleeps through the whole shot and its pause, so no other step of this attack
          // moves the soldier meanwhile.
          co_await WaitForRoutine{startRoutine(Shoot())};
          co_await passWait();
          continue;
        }
        // A shot is still unfinished, so the soldier only stands still; it keeps its target and
        // the next pass tries again.
        halt(false);
      }
    } else if (!huntPlayer && attackFinished) {
      // A relocating soldier comes here even with its target in sight. Since it is heading for a
      // position, its alert is renewed and it runs on. A hunter never gives up this way.
      if (!keepSearching()) co_return;
    }
    co_await passWait();
  }
}

// The attack is lost without a target, or when the target's own AI has been disabled, though a
// hunter ignores the latter. The hearing flags and alert time are cleared so that they don't carry
// over into the next decision.
bool AI::attackLost() {
  if (target && !(TargetAIComponent && !TargetAIComponent->isActiveAndEnabled() && !huntPlayer)) return false;
  damaged = false;
  heardPlayer = false;
  heardTarget = false;
  timeout = 0.f;
  TargetAIComponent = nullptr;
  return true;
}

void AI::tauntOrAlert(float now) {
  if (now > lastTauntTime + taunts.tauntDelay) {
    // Where alert clips exist, no taunt comes before the alert. A failed roll leaves lastTauntTime
    // alone, so the next pass rolls again.
    if (Random::value(RandomStream::Soldiers) < taunts.tauntChance && (alertTaunt || taunts.alertSnds.empty()) &&
        !taunts.tauntSnds.empty()) {
      say(taunts.tauntSnds, taunts.tauntVol);
      lastTauntTime = now;
    }
  }
  if (!alertTaunt && !taunts.alertSnds.empty()) {
    say(taunts.alertSnds, taunts.alertVol);
    // The alert also starts the taunt delay: said at 10 s with a delay of 2 s, it lets the first
    // taunt roll only after 12 s.
    lastTauntTime = now;
    alertTaunt = true;
  }
}

// A hunter is given the player as its target on each pass and skips the range check, so its chase
// ends only when there is no player. Others drop a target beyond the range in use: at a range of
// 30, one at 31 ends the attack.
bool AI::pursue(const PlayerSide& side, float distance) {
  if (huntPlayer) {
    InitializeAnim();
    target = side.player;
    speedAmt = speeds.runSpeed;
    if (side.player) TravelToPoint(pursuitPoint());
    return static_cast<bool>(target);
  }
  if (heardPlayer && side.isPlayerOrLean(target.get())) runAfterTarget();
  if (heardTarget) runAfterTarget();
  if (distance > attackRangeAmt) {
    target = nullptr;
    speedAmt = speeds.walkSpeed;
    return false;
  }
  return static_cast<bool>(target);
}

void AI::runAfterTarget() {
  InitializeAnim();
  speedAmt = speeds.runSpeed;
  SearchTarget();
}

void AI::engage(float distance) {
  timeout = Time::time() + kAlertSeconds;
  if (distance <= ranges.shootRange) {
    // A turn can outlast several passes; the turning flag keeps a second one from starting on top
    // of it.
    if (!turning) startTurn(lastVisibleTargetPosition, kAimTurnSpeed, kAimTurnSeconds, true);
    speedAmt = 0.f;
    SetSpeed(0.f);
    if (agent) agent->setSpeed(0.f);
  } else if (!huntPlayer) {
    SearchTarget();
  }
  InitializeAnim();
  speedAmt = speeds.runSpeed;
}

void AI::halt(bool dropTarget) {
  speedAmt = 0.f;
  SetSpeed(0.f);
  if (agent) agent->stop();
  if (dropTarget) target = nullptr;
}

bool AI::keepSearching() {
  // A soldier on its way to a firing position has somewhere to go yet: it does not give up.
  if (headingForPosition() || climbingToHeardPlayer()) timeout = std::max(timeout, Time::time() + kAlertSeconds);
  // Sight sets the alert 6 s ahead, so a target last seen at 100 s, and not noticed again, is
  // given up on the first pass from 106 s on. Clearing alertTaunt lets the next attack open with
  // its alert again.
  if (timeout <= Time::time()) {
    heardPlayer = false;
    heardTarget = false;
    alertTaunt = false;
    halt(true);
    return false;
  }
  InitializeAnim();
  speedAmt = speeds.runSpeed;
  SetSpeed(speeds.runSpeed);
  SearchTarget();
  return true;
}

// Height is left out, so a target on a roof counts as faced once the heading is right.
float AI::facingError() const {
  glm::vec3 v = lastVisibleTargetPosition - (transform().position() + transform().up() * eyeHeight);
  v.y = 0.f;
  return math::angle(v, transform().forward());
}

bool AI::mayShoot(float distance) const { return distance < ranges.shootRange && facingError() < shootAngle; }

void AI::SearchTarget() {
  // Shoot has stopped the agent; a new destination now would set the soldier walking in the middle
  // of its shot.
  if (!attackFinished) return;
  const PlayerSide& side = playerSide();
  if (!target || !(side.isPlayerOrLean(target.get()) || targetIsLiveAgent())) {
    damaged = false;
    // With the target no longer valid, the spent alert makes the next keepSearching end the
    // attack, unless the soldier is still on its way to a position or a heard player.
    timeout = 0.f;
    return;
  }
  if (huntPlayer) return;
  speedAmt = speeds.runSpeed;
  TravelToPoint(pursuitPoint());
}

Routine AI::Shoot() {
  shooting_ = true;
  struct Done {
    bool& flag;
    ~Done() { flag = false; }
  } done{shooting_};

  speedAmt = 0.f;
  attackFinished = false;
  SetSpeed(0.f);
  if (agent) agent->stop();
  setAnimState(3);
  if (AnimatorComponent) AnimatorComponent->setTrigger("Attack");
  co_await WaitSeconds{shotTimings.delayShootTime};

  // A soldier down behind cover rises before it fires: no shot from a crouch.
  if (AttackComponent && !crouched_) AttackComponent->fire();
  if (taunts.cancelAttackTaunt && vocalFx) vocalFx->stop();
  attackTime = Time::time() + kAttackHoldSeconds;
  // delayShootTime counts both before and after the shot. With the defaults of 0.35 and 0, the
  // pause is 0.35 to 1.1 s and the whole sequence 0.7 to 1.45 s.
  co_await WaitSeconds{shotTimings.delayShootTime + Random::range(RandomStream::Soldiers, shotTimings.shotDuration,
                                                                  shotTimings.shotDuration + kShotPauseSpreadSeconds)};

  attackFinished = true;
  setAnimState(0);
}

void AI::startTurn(glm::vec3 position, float rotationSpeed, float turnTimer, bool attacking) {
  startRoutine(RotateTowards(position, rotationSpeed, turnTimer, attacking));
}

Routine AI::RotateTowards(glm::vec3 position, float rotationSpeed, float turnTimer, bool attacking) {
  const float started = Time::time();
  SetSpeed(0.f);
  if (agent) agent->stop();

  while (Time::time() < started + turnTimer && !cancelRotate) {
    turning = true;
    const PlayerSide& side = playerSide();
    glm::vec3 aim;
    if (pursueTarget && side.leanObject) {
      position = side.leanObject->transform().position();
      aim = lastVisibleTargetPosition;
    } else {
      // An attacking turn follows the live target each frame; any other turn keeps to the point it
      // was given.
      if (target && attacking && (target.get() == side.player || targetIsLiveAgent())) aim = targetAimPoint();
      else aim = position;
      lastVisibleTargetPosition = aim;
    }
    const glm::vec3 dir = aim - transform().position();
    const glm::vec3 level(dir.x, 0.f, dir.z);
    // Only a point straight above or below leaves no way to face; one along a world axis is
    // faced like any other.
    if (glm::dot(level, level) == 0.f) break;
    const glm::quat toward = math::lookRotation(level);
    // The factor is a share of the angle left, not a fixed step: at speed 20 and 60 frames a
    // second it is a third, so 90 degrees off becomes 60, then 40.
    const glm::quat turned = math::slerp(transform().rotation(), toward, rotationSpeed * Time::deltaTime());
    // Only the yaw is kept, so the soldier stays upright.
    transform().setRotation(math::fromEuler(0.f, math::toEuler(turned).y, 0.f));
    co_await NextFrame{};
  }
  // Cleared on the way out, so one cancel request ends one turn and doesn't stop the next.
  cancelRotate = false;
  turning = false;
}

}  // namespace sl
