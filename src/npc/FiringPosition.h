#pragma once
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <glm/vec3.hpp>

#include "platform/nav/PositionQuery.h"

namespace sl {

// One soldier's firing position against its current target: the query that finds it, the claim
// on it, and when to look again. A result holds until the target moves a few units or the point
// is lost; with no position the soldier is stranded until the target moves or a while passes.
class FiringPosition {
public:
  // The target may move this far before the soldier looks for a new position.
  static constexpr float kTargetMoveUnits = 3.f;
  // A stranded soldier looks again after this long, since others may have moved off their points.
  static constexpr float kStrandedRetrySeconds = 5.f;

  FiringPosition() = default;
  FiringPosition(const FiringPosition&) = delete;
  FiringPosition& operator=(const FiringPosition&) = delete;
  ~FiringPosition();

  // The point to head for while the target at `goal` needs one; none while the first answer is
  // coming or there is none. `ask` makes the request when a new query must start, and `owner`
  // keys the claim. Returns true in `newlyStranded` the first time a query finds nothing.
  std::optional<glm::vec3> pointFor(glm::vec3 goal, float now, const void* owner,
                                    const std::function<PositionRequest()>& ask, bool& newlyStranded);
  // The soldier stood at its point and could not see from there: never choose it again for
  // this target, and look anew.
  void lose();
  // Forget the position and its claim (the target can be reached or seen again, or is gone).
  void drop();

  const std::optional<glm::vec3>& chosen() const { return chosen_; }
  // A query runs or a position is held.
  bool active() const { return query_ || chosen_; }
  float score() const { return score_; }
  bool covered() const { return covered_; }
  bool stranded() const { return stranded_; }
  // From the target's feet to the point on it that the chosen position sees.
  glm::vec3 aimOffset() const { return aimOffset_; }
  // The last query, running or done (a finished one outlives a drop, for the debug view).
  const PositionQuery* lastQuery() const { return query_ ? query_.get() : shown_.get(); }
  // It has given up a point for the current target and is looking for, or going to, another.
  bool relocating() const { return !lost_.empty(); }
  // Points found wanting for the current target, kept out of its next queries.
  const std::vector<glm::vec3>& lostPoints() const { return lost_; }

private:
  void release();
  // False when another soldier claimed the answer while the query ran.
  bool takeResult();

  std::shared_ptr<PositionQuery> query_;
  std::shared_ptr<const PositionQuery> shown_;
  bool taken_ = false;
  const void* owner_ = nullptr;
  std::optional<glm::vec3> chosen_;
  float score_ = 0.f;
  bool covered_ = false;
  glm::vec3 aimOffset_{0.f};
  bool stranded_ = false;
  bool reportStranded_ = false;
  glm::vec3 queriedGoal_{0.f};
  float queriedAt_ = 0.f;
  std::vector<glm::vec3> lost_;
};

}  // namespace sl
