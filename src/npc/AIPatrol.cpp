/*
 * Runs a soldier's two idle loops, standing watch at startPosition and walking a waypoint route,
 * and takes the orders that steer them. Each pass refreshes the attack range, looks for the
 * target, then either awaits an attack or searches the registry, and moves once attackTime is
 * past. Patrol hands over to StandWatch when its route ends or is absent, or an ordered run
 * arrives; both hand over to SpawnNPC when huntPlayer is set. Orders mostly just write
 * followPlayer, orderedMove and startPosition, which the loops read on their next pass.
 */
#include <glm/geometric.hpp>

#include "npc/AI.h"
#include "platform/engine/Random.h"
#include "platform/engine/Time.h"
#include "platform/fps/NpcRegistry.h"
#include "platform/fps/WaypointGroup.h"
#include "platform/math/Slot.h"
#include "platform/nav/NavAgent.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Physics.h"

namespace sl {

// Computed afresh from ranges.attackRange on each call, so the alert factor cannot pile up over
// passes and falls away kAlertSeconds after attackedTime.
void AI::updateAttackRange() {
  attackRangeAmt =
      Time::time() < attackedTime + kAlertSeconds ? kAlertRangeFactor * ranges.attackRange : ranges.attackRange;
}

// Does its work once. collisionState is set only when the player is active and has a capsule, so
// until then every pass tries again.
void AI::ignorePlayerCollisions(const PlayerSide& side) {
  if (!side.player || !side.player->activeInHierarchy() || collisionState || !side.capsule) return;
  for (const Ref<Collider>& collider : colliders)
    if (collider) Physics::ignoreCollision(*collider, *side.capsule);
  collisionState = true;
}

bool AI::wantsAttack() const { return (target && targetVisible) || heardPlayer || heardTarget; }

void AI::searchRegistry(const PlayerSide& side) {
  if (RegistryComponent) RegistryComponent->findTarget(*this, transform().position(), attackRangeAmt, factionNum, side);
}

// The agent and speed stop at once, but animation state 0 waits until the attack is finished and
// attackTime is past.
void AI::stopMoving() {
  speedAmt = 0.f;
  if (agent) agent->stop();
  SetSpeed(0.f);
  if (attackFinished && attackTime < Time::time()) setAnimState(0);
}

// With pickNextDestDist at 3, the soldier stops within 3 units and runs beyond 6. In between it
// keeps its present speed until 2 seconds after it was last beyond 6, then walks, so it does not
// flicker between gaits at the border.
void AI::followThePlayer(bool initializeAnim) {
  if (!playerObj) return;
  const glm::vec3 playerPosition = playerObj->transform().position();
  const float d = glm::distance(playerPosition, transform().position());
  if (d <= pickNextDestDist) {
    stopMoving();
    return;
  }
  if (d > 2.f * pickNextDestDist) {
    speedAmt = speeds.runSpeed;
    lastRunTime = Time::time();
  } else if (lastRunTime + 2.f < Time::time()) {
    speedAmt = speeds.walkSpeed;
  }
  if (initializeAnim) InitializeAnim();
  TravelToPoint(playerPosition);
}

Routine AI::StandWatch() {
  loop_ = Loop::Watching;
  for (;;) {
    if (huntPlayer) {
      // The successor is started before this routine returns, so exactly one loop carries on.
      startRoutine(SpawnNPC());
      co_return;
    }
    updateAttackRange();
    const PlayerSide& side = playerSide();
    ignorePlayerCollisions(side);
    CanSeeTarget();
    if (wantsAttack()) {
      co_await WaitForRoutine{startRoutine(AttackTarget())};
    } else {
      searchRegistry(side);
    }

    if (Time::time() > attackTime) {
      // A run order outranks following: the soldier goes to startPosition even while followPlayer
      // is set.
      if (!followPlayer || orderedMove) {
        const float d = glm::distance(startPosition, transform().position());
        if (d > pickNextDestDist) {
          speedAmt = orderedMove ? speeds.runSpeed : speeds.walkSpeed;
          InitializeAnim();
          TravelToPoint(startPosition);
        } else {
          stopMoving();
        }
      } else {
        followThePlayer(true);
      }
    }
    co_await passWait();
  }
}

// Returns true only when the route is over; startPosition then becomes the last waypoint, which is
// where StandWatch will hold the soldier.
bool AI::reachWaypoint(int index, glm::vec3 waypoint, float distance) {
  if (distance >= pickNextDestDist) return false;
  const int last = static_cast<int>(waypointGroup->wayPoints.size()) - 1;
  // A route of one point must end here, because PickNextWaypoint needs a neighbour to move on to.
  if ((behaviour.patrolOnce && index == last) || last == 0) {
    speedAmt = 0.f;
    startPosition = waypoint;
    return true;
  }
  curWayPoint = PickNextWaypoint(index);
  if (spawned) walkOnPatrol = true;
  return false;
}

// Returns true only when an ordered run has arrived, which tells Patrol to change to StandWatch.
bool AI::walkPatrol(glm::vec3 waypoint) {
  if (orderedMove && !followPlayer) {
    if (glm::distance(startPosition, transform().position()) > pickNextDestDist) {
      speedAmt = speeds.runSpeed;
      TravelToPoint(startPosition);
      return false;
    }
    stopMoving();
    return true;
  }
  if (followPlayer && !orderedMove) {
    followThePlayer(false);
  } else {
    speedAmt = walkOnPatrol ? speeds.walkSpeed : speeds.runSpeed;
    TravelToPoint(waypoint);
  }
  return false;
}

Routine AI::Patrol() {
  loop_ = Loop::Patrolling;
  for (;;) {
    if (huntPlayer) {
      startRoutine(SpawnNPC());
      co_return;
    }
    // A missing waypoint or group gives -1, and any negative index ends the patrol.
    const int i = curWayPoint && waypointGroup ? waypointGroup->indexOf(curWayPoint.get()) : -1;
    if (i < 0) {
      startRoutine(StandWatch());
      co_return;
    }
    // Copied before reachWaypoint may change curWayPoint, so a newly picked waypoint is headed for
    // from the next pass on.
    const glm::vec3 w = curWayPoint->transform().position();
    if (reachWaypoint(i, w, glm::distance(w, transform().position()))) {
      startRoutine(StandWatch());
      co_return;
    }

    updateAttackRange();
    const PlayerSide& side = playerSide();
    ignorePlayerCollisions(side);
    CanSeeTarget();
    if (wantsAttack()) {
      co_await WaitForRoutine{startRoutine(AttackTarget())};
      // Set again because another routine has run since the loop began.
      loop_ = Loop::Patrolling;
    } else {
      searchRegistry(side);
      if (Time::time() > attackTime && walkPatrol(w)) {
        startRoutine(StandWatch());
        co_return;
      }
    }
    co_await WaitSeconds{kPassSeconds};
  }
}

// Walks the route to and fro: three points are visited as 0, 1, 2, 1, 0, 1. The end point flips
// countBackwards and already returns its neighbour, so no end is visited twice running. Needs at
// least two points, which reachWaypoint ensures.
GameObject* AI::PickNextWaypoint(int index) {
  const auto& route = waypointGroup->wayPoints;
  const int n = static_cast<int>(route.size());
  if (!countBackwards) {
    if (index >= n - 1) {
      countBackwards = true;
      return route[slot(index - 1)].get();
    }
    return route[slot(index + 1)].get();
  }
  if (index == 0) {
    countBackwards = false;
    return route[1].get();
  }
  return route[slot(index - 1)].get();
}

// Moves the post only. Without runToPos a soldier on watch still walks there if it is not
// following, while one on patrol keeps to its route.
void AI::GoToPosition(glm::vec3 position, bool runToPos) {
  cancelRotate = true;
  orderedMove = runToPos;
  startPosition = position;
}

// jokePlaying holds the time the joke began, not a flag.
bool AI::jokePlayingNow() const { return voice.jokeFx && Time::time() <= jokePlaying + voice.jokeFx->lengthSeconds(); }

void AI::CommandNPC() {
  const float now = Time::time();
  // The order is answered first, so its spoken reply is decided before this same press can start a
  // joke.
  answerOrder(now);
  countJokePresses(now);
}

// Toggles between following and staying, at most once per half second. Staying makes the present
// position the new post, or the soldier would walk back to its old one.
void AI::answerOrder(float now) {
  if (factionNum == 1 && followOnUse && now > commandedTime + 0.5f) {
    cancelRotate = false;
    orderedMove = false;
    commandedTime = now;
    if (attackFinished && !turning && playerObj) startTurn(playerObj->transform().position(), 10.f, 2.f, false);
    if (followPlayer) {
      if ((voice.stayFx1 || voice.stayFx2) && !jokePlayingNow())
        sayClip(Random::value(RandomStream::Soldiers) > 0.5f ? voice.stayFx1 : voice.stayFx2);
      startPosition = transform().position();
      followPlayer = false;
    } else {
      if ((voice.followFx1 || voice.followFx2) && !jokePlayingNow())
        sayClip(Random::value(RandomStream::Soldiers) > 0.5f ? voice.followFx1 : voice.followFx2);
      followPlayer = true;
    }
  }
}

// Counts presses less than half a second apart. With jokeActivate at 3 the fourth quick press
// tells the joke; a late press only clears the count, and the one after it starts a new series.
void AI::countJokePresses(float now) {
  if (voice.jokeFx && factionNum == 1 && followOnUse) {
    if (jokeCount == 0) talkedTime = now;
    if (now < talkedTime + 0.5f) {
      talkedTime = now;
      ++jokeCount;
      if (jokeCount > voice.jokeActivate) {
        sayClip(voice.jokeFx2 && Random::value(RandomStream::Soldiers) <= 0.5f ? voice.jokeFx2 : voice.jokeFx);
        jokePlaying = now;
        jokeCount = 0;
      }
    } else {
      jokeCount = 0;
    }
  }
}

}  // namespace sl
