/*
 * Keeps one soldier's search for a firing point going from pass to pass. pointFor starts a query,
 * returns nothing until it is done, takes the answer once and claims it under the owner, so that
 * soldiers do not share a point. Points given up through lose stay barred until the target moves.
 */
#include "npc/FiringPosition.h"

#include <glm/geometric.hpp>

#include "platform/engine/Engine.h"
#include "platform/nav/PositionQueryService.h"

namespace sl {
namespace {

PositionQueryService& queries() { return Engine::current().service<PositionQueryService>(); }

}  // namespace

FiringPosition::~FiringPosition() { release(); }

std::optional<glm::vec3> FiringPosition::pointFor(glm::vec3 goal, float now, const void* owner,
                                                  const std::function<PositionRequest()>& ask, bool& newlyStranded) {
  newlyStranded = false;
  owner_ = owner;
  // Measured from where the target stood when the query began, so slow drift adds up: at 1 unit a
  // pass, the fourth pass exceeds the limit of 3.
  const bool targetMoved = query_ && glm::distance(goal, queriedGoal_) > kTargetMoveUnits;
  if (targetMoved) {
    lost_.clear();
    drop();
  }
  // Another soldier's query may have ended first and claimed the same point: then look again.
  if (query_ && !taken_ && query_->done() && !takeResult()) query_.reset();
  const bool retry = stranded_ && now > queriedAt_ + kStrandedRetrySeconds;
  if (!query_ || retry) {
    PositionRequest request = ask();
    request.owner = owner;
    // Lost points are passed as if other soldiers stood there, which keeps the new query off them.
    request.others.insert(request.others.end(), lost_.begin(), lost_.end());
    query_ = queries().start(std::move(request));
    taken_ = false;
    queriedGoal_ = goal;
    queriedAt_ = now;
  }
  if (reportStranded_) {
    newlyStranded = true;
    reportStranded_ = false;
  }
  return chosen_;
}

bool FiringPosition::takeResult() {
  taken_ = true;
  release();
  const PositionCandidate* best = query_->chosen();
  if (best && queries().claims().claimedNear(best->point, query_->request().clearance, owner_)) return false;
  if (best) {
    chosen_ = best->point;
    score_ = best->score;
    covered_ = best->covered;
    const PositionRequest& asked = query_->request();
    // Stored relative to the target, so the aim follows it through moves too small for a new
    // query.
    aimOffset_ = asked.aimPoints[static_cast<size_t>(best->sightAim)] - asked.target;
    stranded_ = false;
    queries().claims().claim(owner_, best->point);
    return true;
  }
  // Only the change to stranded is reported; failed retries stay quiet because stranded_ is still
  // set.
  reportStranded_ = !stranded_;
  stranded_ = true;
  return true;
}

void FiringPosition::lose() {
  if (chosen_) lost_.push_back(*chosen_);
  const glm::vec3 goal = queriedGoal_;
  drop();
  queriedGoal_ = goal;
}

void FiringPosition::drop() {
  release();
  if (query_ && query_->done()) shown_ = query_;
  query_.reset();
  taken_ = false;
  stranded_ = false;
  reportStranded_ = false;
}

void FiringPosition::release() {
  // The destructor also comes through here, possibly after the engine has gone.
  if (chosen_ && owner_ && Engine::hasCurrent()) queries().claims().release(owner_);
  chosen_.reset();
  score_ = 0.f;
  covered_ = false;
}

}  // namespace sl
