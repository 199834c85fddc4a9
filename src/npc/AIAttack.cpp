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
    if (Time::timeSinceLevelLoad() < 1.f) co_await WaitSeconds{1.f};

    if (!target || (TargetAIComponent && !TargetAIComponent->isActiveAndEnabled() && !huntPlayer)) {
      damaged = false;
      heardPlayer = false;
      heardTarget = false;
      timeout = 0.f;
      TargetAIComponent = nullptr;
      co_return;
    }

    const float now = Time::time();
    if (now > lastTauntTime + tauntDelay) {
      if (Random::value(RandomStream::Soldiers) < tauntChance && (alertTaunt || alertSnds.empty()) && !tauntSnds.empty()) {
        say(tauntSnds, tauntVol);
        lastTauntTime = now;
      }
    }
    if (!alertTaunt && !alertSnds.empty()) {
      say(alertSnds, alertVol);
      lastTauntTime = now;
      alertTaunt = true;
    }

    const PlayerSide& side = playerSide();
    const float d = glm::distance(transform().position(), target->transform().position());
    if (huntPlayer) {
      InitializeAnim();
      target = side.player;
      speedAmt = runSpeed;
      if (side.player) TravelToPoint(pursuitPoint());
    } else {
      if (heardPlayer && side.isPlayerOrLean(target.get())) {
        InitializeAnim();
        speedAmt = runSpeed;
        SearchTarget();
      }
      if (heardTarget) {
        InitializeAnim();
        speedAmt = runSpeed;
        SearchTarget();
      }
      if (d > attackRangeAmt) {
        target = nullptr;
        speedAmt = walkSpeed;
        co_return;
      }
    }
    if (!target) co_return;

    lastVisibleTargetPosition = pursueTarget && side.leanObject
                                    ? side.leanObject->transform().position()
                                    : targetAimPoint();
    CanSeeTarget();
    takeCover();

    // Leaving a position it was hit at or flanked at, the soldier runs to its next one rather
    // than stopping to shoot on the way.
    const bool relocating = firingPosition_.relocating() && headingForPosition();
    if (targetVisible && !relocating) {
      timeout = Time::time() + 6.f;
      if (d <= shootRange) {
        if (!turning) startTurn(lastVisibleTargetPosition, 20.f, 2.f, true);
        speedAmt = 0.f;
        SetSpeed(0.f);
        if (agent) agent->setSpeed(0.f);
      } else if (!huntPlayer) {
        SearchTarget();
      }
      InitializeAnim();
      speedAmt = runSpeed;

      if (mayShoot(d)) {
        if (attackFinished) {
          co_await WaitForRoutine{startRoutine(Shoot())};
          if (animInit) co_await NextFrame{};
          else co_await WaitSeconds{0.3f};
          continue;
        }
        speedAmt = 0.f;
        SetSpeed(0.f);
        if (agent) agent->stop();
      }
    } else if (!huntPlayer && attackFinished) {
      // A soldier on its way to a firing position has somewhere to go yet: it does not give up.
      if (headingForPosition() || climbingToHeardPlayer()) timeout = std::max(timeout, Time::time() + 6.f);
      if (timeout <= Time::time()) {
        heardPlayer = false;
        heardTarget = false;
        alertTaunt = false;
        speedAmt = 0.f;
        SetSpeed(0.f);
        if (agent) agent->stop();
        target = nullptr;
        co_return;
      }
      InitializeAnim();
      speedAmt = runSpeed;
      SetSpeed(runSpeed);
      SearchTarget();
    }

    if (animInit) co_await NextFrame{};
    else co_await WaitSeconds{0.3f};
  }
}

float AI::facingError() const {
  glm::vec3 v = lastVisibleTargetPosition - (transform().position() + transform().up() * eyeHeight);
  v.y = 0.f;
  return math::angle(v, transform().forward());
}

bool AI::mayShoot(float distance) const { return distance < shootRange && facingError() < shootAngle; }

void AI::SearchTarget() {
  if (!attackFinished) return;
  const PlayerSide& side = playerSide();
  if (!target || !(side.isPlayerOrLean(target.get()) || targetIsLiveAgent())) {
    damaged = false;
    timeout = 0.f;
    return;
  }
  if (huntPlayer) return;
  speedAmt = runSpeed;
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
  co_await WaitSeconds{delayShootTime};

  // A soldier down behind cover rises before it fires: no shot from a crouch.
  if (AttackComponent && !crouched_) AttackComponent->fire();
  if (cancelAttackTaunt && vocalFx) vocalFx->stop();
  attackTime = Time::time() + 2.f;
  co_await WaitSeconds{delayShootTime + Random::range(RandomStream::Soldiers, shotDuration, shotDuration + 0.75f)};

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
      if (target && attacking && (target.get() == side.player || targetIsLiveAgent()))
        aim = targetAimPoint();
      else
        aim = position;
      lastVisibleTargetPosition = aim;
    }
    const glm::vec3 dir = aim - transform().position();
    const glm::vec3 level(dir.x, 0.f, dir.z);
    // Only a point straight above or below leaves no way to face; one along a world axis is
    // faced like any other.
    if (glm::dot(level, level) == 0.f) break;
    const glm::quat toward = math::lookRotation(level);
    const glm::quat turned = math::slerp(transform().rotation(), toward, rotationSpeed * Time::deltaTime());
    transform().setRotation(math::fromEuler(0.f, math::toEuler(turned).y, 0.f));
    co_await NextFrame{};
  }
  cancelRotate = false;
  turning = false;
}

}  // namespace sl
