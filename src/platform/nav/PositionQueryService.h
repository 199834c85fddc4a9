#pragma once
#include <deque>
#include <memory>
#include <vector>

#include <glm/vec3.hpp>

#include "platform/engine/EngineService.h"
#include "platform/nav/PositionClaims.h"
#include "platform/nav/PositionQuery.h"

namespace sl {

// Runs every soldier's position queries under one budget of rays and path searches a frame,
// oldest query first, after the crowd has moved; and keeps the soldiers' claims on positions.
class CoverPoint;

class PositionQueryService : public EngineService {
public:
  static constexpr ServicePhase phase = ServicePhase::Positions;
  // Rays and path searches a frame for all queries together. A query of 64 candidates usually
  // settles on a few dozen, so most answers come within a frame or two.
  static constexpr int kDefaultBudget = 48;

  explicit PositionQueryService(Engine& engine);

  // Queues a query; it runs in the frames that follow. Dropping the handle cancels it.
  std::shared_ptr<PositionQuery> start(PositionRequest request);

  // Designer cover points, kept by the points themselves while they are enabled.
  void addCover(CoverPoint& point);
  void removeCover(CoverPoint& point);
  // Where the enabled cover points stand within `range` of `around`, in the order they joined.
  std::vector<glm::vec3> coverNear(glm::vec3 around, float range) const;

  PositionClaims& claims() { return claims_; }
  const PositionClaims& claims() const { return claims_; }

  int budget() const { return budget_; }
  void setBudget(int raysAndPathsPerFrame) { budget_ = raysAndPathsPerFrame; }
  // Rays and path searches spent in the last frame, for benchmarks and the debug view.
  int spentLastFrame() const { return spentLastFrame_; }
  size_t queued() const { return queue_.size(); }

  void afterUpdate(Engine& engine) override;
  // A new scene's soldiers start with no claims and no queries.
  void sceneActivated(Engine& engine) override;

private:
  std::deque<std::weak_ptr<PositionQuery>> queue_;
  std::vector<CoverPoint*> cover_;
  PositionClaims claims_;
  int budget_ = kDefaultBudget;
  int spentLastFrame_ = 0;
};

}  // namespace sl
