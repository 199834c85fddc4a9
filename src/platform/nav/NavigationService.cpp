#include "platform/nav/NavigationService.h"

#include <algorithm>

#include "platform/engine/DebugDraw.h"
#include "platform/engine/Engine.h"
#include "platform/nav/NavAgent.h"

namespace sl {

NavigationService::NavigationService(Engine&) {}

NavigationService::~NavigationService() {
  for (NavAgent* agent : agents_) agent->leaveCrowd();
}

void NavigationService::setMesh(std::shared_ptr<NavMesh> mesh) {
  for (NavAgent* agent : agents_) agent->leaveCrowd();
  crowd_.reset();
  pathfinder_.reset();
  mesh_ = std::move(mesh);
  if (mesh_) {
    crowd_ = NavCrowd::create(*mesh_, mesh_->settings().maxAgents);
    pathfinder_ = NavPathfinder::create(*mesh_);
  }
  for (NavAgent* agent : agents_) agent->joinCrowd(crowd_.get());
  refreshDebugGeometry();
}

void NavigationService::setDebugDraw(bool on) {
  debugDraw_ = on;
  refreshDebugGeometry();
}

void NavigationService::refreshDebugGeometry() {
  debugGeometry_ = debugDraw_ && mesh_ ? mesh_->debugGeometry() : NavDebugGeometry{};
}

void NavigationService::join(NavAgent& agent) {
  agents_.push_back(&agent);
  agent.joinCrowd(crowd_.get());
}

void NavigationService::leave(NavAgent& agent) {
  agent.leaveCrowd();
  std::erase(agents_, &agent);
}

void NavigationService::afterLateUpdate(Engine& engine) {
  if (!debugDraw_) return;
  DebugDraw& debug = engine.service<DebugDraw>();
  debug.lines(debugGeometry_.edges, {0.2f, 0.7f, 1.f, 0.5f});
  debug.lines(debugGeometry_.outlineEdges, {0.1f, 0.4f, 1.f, 1.f});
}

void NavigationService::afterUpdate(Engine& engine) {
  if (!crowd_) return;
  const float dt = static_cast<float>(engine.clock().deltaTime);
  for (NavAgent* agent : agents_) agent->pushToCrowd();
  crowd_->update(dt);
  for (NavAgent* agent : agents_) agent->followCrowd(dt);
  ++crowdMoves_;
}

}  // namespace sl
