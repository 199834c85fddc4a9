#include <glm/geometric.hpp>

#include "npc/AI.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"
#include "platform/engine/Time.h"
#include "platform/fps/NpcRegistry.h"
#include "platform/nav/NavAgent.h"
#include "platform/nav/NavPathfinder.h"
#include "platform/nav/NavigationService.h"
#include "platform/nav/PositionQueryService.h"

namespace sl {
namespace {

// The target counts as reachable when the mesh comes this near it.
constexpr glm::vec3 kReachBox{1.5f, 2.5f, 1.5f};
// Reaching the target may take this much longer than the straight line, and no less than this.
constexpr float kReachDetour = 3.f;
constexpr float kMinPathCap = 60.f;
// Nearer its point than this, a soldier stands there.
constexpr float kArrivedUnits = 1.f;
// Passes in a row at its point without sight before the soldier gives the point up.
constexpr int kBlindPassesToLose = 3;
// Other soldiers this far from the target cannot stand in the way of a position.
constexpr float kOthersReach = 2.f;

}  // namespace

glm::vec3 AI::pursuitPoint() {
  const glm::vec3 goal = target->transform().position();
  const float d = glm::distance(transform().position(), goal);
  if (targetReachable(goal)) {
    firingPosition_.drop();
    blindPasses_ = 0;
    return goal;
  }
  // Already in sight and in range, the soldier needs no position; once it has one it keeps it,
  // since what it sees from there may be more than the Part's aim point.
  if (!firingPosition_.active() && !firingPosition_.relocating() && targetVisible && d < ranges.shootRange) return goal;
  bool newlyStranded = false;
  const std::optional<glm::vec3> point = firingPosition_.pointFor(
      goal, Time::time(), this, [this, goal] { return positionRequest(goal); }, newlyStranded);
  if (newlyStranded)
    Log::info("Soldier " + name() + " is Stranded: no position to shoot at " + target->name() + " from");
  if (!point) return goal;

  // Standing at its point without sight of the target, the soldier has lost the point.
  const bool atPoint = glm::distance(transform().position(), *point) <= kArrivedUnits;
  blindPasses_ = atPoint && !targetVisible ? blindPasses_ + 1 : 0;
  if (blindPasses_ >= kBlindPassesToLose) {
    blindPasses_ = 0;
    firingPosition_.lose();
    return transform().position();
  }
  return *point;
}

bool AI::headingForPosition() const {
  return firingPosition_.chosen() && glm::distance(transform().position(), *firingPosition_.chosen()) > kArrivedUnits;
}

bool AI::climbingToHeardPlayer() const {
  // A perch reached by a long stair takes longer than the pursuit memory lasts; a soldier who
  // heard the shooter and is on the way up keeps going rather than turn back at the foot.
  return heardPlayer && playerSide().isPlayerOrLean(target.get()) && reachKnown_ && reachable_ && agent &&
         agent->hasPath() && agent->remainingDistance() > kArrivedUnits;
}

bool AI::atChosenPosition() const {
  const auto& chosen = firingPosition_.chosen();
  return chosen && glm::distance(transform().position(), *chosen) <= kArrivedUnits;
}

glm::vec3 AI::targetAimPoint() const {
  const Transform& t = target->transform();
  if (atChosenPosition()) return t.position() + firingPosition_.aimOffset();
  return t.position() + t.up() * targetEyeHeight;
}

glm::vec3 AI::targetHead() const {
  const PlayerSide& side = playerSide();
  const float headHeight =
      target.get() == side.player ? kPlayerHeadShare * side.capsuleHeight : std::max(targetEyeHeight, eyeHeight);
  return target->transform().position() + target->transform().up() * headHeight;
}

bool AI::targetReachable(glm::vec3 goal) {
  if (reachKnown_ && glm::distance(goal, reachGoal_) <= FiringPosition::kTargetMoveUnits) return reachable_;
  reachKnown_ = true;
  reachGoal_ = goal;
  reachable_ = true;
  const NavPathfinder* paths = Engine::current().service<NavigationService>().pathfinder();
  if (!paths) return reachable_;
  reachable_ = wayReaches(*paths, transform().position(), goal);
  return reachable_;
}

float AI::pathCap(glm::vec3 from, glm::vec3 goal) {
  return std::max(kMinPathCap, kReachDetour * glm::distance(from, goal));
}

bool AI::wayReaches(const NavPathfinder& paths, glm::vec3 from, glm::vec3 goal) {
  const std::optional<glm::vec3> nearGoal = paths.nearestPoint(goal, kReachBox);
  return nearGoal && paths.pathLength(from, *nearGoal, pathCap(from, goal)).has_value();
}

PositionRequest AI::positionRequest(glm::vec3 goal) const {
  const Transform& t = target->transform();
  PositionRequest request;
  request.from = transform().position();
  request.target = goal;
  request.aimPoints = {goal + t.up() * targetEyeHeight, targetHead()};
  request.shootRange = ranges.shootRange;
  request.standingEye = eyeHeight;
  request.crouchedEye = kCrouchedEyeShare * eyeHeight;
  request.maxPathLength = pathCap(request.from, goal);
  if (agent) request.pathPoints = agent->pathCorners();
  request.coverPoints = Engine::current().service<PositionQueryService>().coverNear(goal, ranges.shootRange);
  if (RegistryComponent)
    for (const NpcAgent* other : RegistryComponent->agents())
      if (other != this && glm::distance(other->transform().position(), goal) < ranges.shootRange + kOthersReach)
        request.others.push_back(other->transform().position());
  request.sight = [self = Ref<const AI>(this)](glm::vec3 eye, glm::vec3 aim) {
    return self && self->sightLineClear(eye, aim);
  };
  return request;
}

}  // namespace sl
