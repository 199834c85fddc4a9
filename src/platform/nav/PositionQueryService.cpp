/*
 * Advances queued queries from the front each afterUpdate while the shared budget lasts. The queue
 * holds weak pointers, so the handle from start is what keeps a query alive. Cover points are raw
 * pointers and must be removed before they are destroyed.
 */
#include "platform/nav/PositionQueryService.h"

#include <algorithm>

#include <glm/geometric.hpp>

#include "platform/engine/Engine.h"
#include "platform/nav/CoverPoint.h"
#include "platform/nav/NavigationService.h"

namespace sl {

PositionQueryService::PositionQueryService(Engine&) {}

std::shared_ptr<PositionQuery> PositionQueryService::start(PositionRequest request) {
  auto query = std::make_shared<PositionQuery>(std::move(request));
  queue_.push_back(query);
  return query;
}

void PositionQueryService::addCover(CoverPoint& point) { cover_.push_back(&point); }

void PositionQueryService::removeCover(CoverPoint& point) { std::erase(cover_, &point); }

std::vector<glm::vec3> PositionQueryService::coverNear(glm::vec3 around, float range) const {
  std::vector<glm::vec3> near;
  for (const CoverPoint* point : cover_)
    if (glm::distance(point->transform().position(), around) < range) near.push_back(point->transform().position());
  return near;
}

void PositionQueryService::afterUpdate(Engine& engine) {
  spentLastFrame_ = 0;
  if (queue_.empty()) return;
  const NavPathfinder* paths = engine.service<NavigationService>().pathfinder();
  // Queries stay queued until there is a pathfinder.
  if (!paths) return;
  while (!queue_.empty() && spentLastFrame_ < budget_) {
    const std::shared_ptr<PositionQuery> query = queue_.front().lock();
    // A query that finishes after 30 of 48 leaves 18 for the next; one that runs out stays at the
    // front and resumes next frame.
    if (query) spentLastFrame_ += query->advance(budget_ - spentLastFrame_, *paths, claims_);
    if (!query || query->done()) queue_.pop_front();
  }
}

void PositionQueryService::sceneActivated(Engine&) {
  queue_.clear();
  claims_.clear();
}

}  // namespace sl
