/*
 * Keeps the mesh, the crowd and the pathfinder in step, and moves the agents. The three are
 * replaced together by install, whether for a new scene or because settle joined pending regions
 * to the mesh. Agents are held as plain pointers from join to leave, so an agent must leave before
 * it is destroyed. After each update the pending regions are checked first, and then the crowd
 * takes a step.
 */
#include "platform/nav/NavigationService.h"

#include <algorithm>

#include "platform/engine/DebugDraw.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/math/Slot.h"
#include "platform/nav/NavAgent.h"
#include "platform/nav/NavRegionBake.h"

namespace sl {

NavigationService::NavigationService(Engine&) {}

NavigationService::~NavigationService() {
  // The agents may outlive the service, so they let go of the crowd while it still exists.
  for (NavAgent* agent : agents_) agent->leaveCrowd();
}

void NavigationService::setMesh(std::shared_ptr<NavMesh> mesh) {
  // Holds on to an unfinished bake that would otherwise lose the reference pending_ has;
  // afterUpdate releases it once it is finished.
  if (pending_ && !pending_->bake->finished()) retiring_.push_back(pending_->bake);
  pending_.reset();
  install(std::move(mesh));
}

void NavigationService::setPendingRegions(std::shared_ptr<NavPendingRegions> pending) {
  pending_ = std::move(pending);
  settle(nullptr);
}

// at is the position of an agent not yet in agents_, or null when there is none.
void NavigationService::settle(const glm::vec3* at) {
  if (!pending_) return;
  NavRegionBake& bake = *pending_->bake;
  auto settled = [&](int r) {
    return std::find(pending_->merged.begin(), pending_->merged.end(), r) != pending_->merged.end() ||
           std::find(pending_->failed.begin(), pending_->failed.end(), r) != pending_->failed.end();
  };
  // A region is in at most one of the two lists, so equal counts mean that nothing is left to
  // decide.
  if (static_cast<int>(pending_->merged.size() + pending_->failed.size()) == bake.regionCount()) return;
  // Starts with the merged regions, because the new mesh is built from old and new together. New
  // ones are appended behind them, which the failure loop below relies on.
  std::vector<int> joining = pending_->merged;
  for (int r = 0; r < bake.regionCount(); ++r) {
    if (settled(r)) continue;
    const auto& under = pending_->waitsUnder[slot(r)];
    bool wanted =
        std::any_of(under.begin(), under.end(), [](const Ref<GameObject>& o) { return o && o->activeInHierarchy(); });
    const glm::vec2 min = bake.regionMin(r), max = bake.regionMax(r);
    // The bounds are 2D, with z held in y. Height is ignored, so an agent on a floor above or
    // below also brings the region in.
    auto over = [&](glm::vec3 p) { return p.x >= min.x && p.x <= max.x && p.z >= min.y && p.z <= max.y; };
    wanted = wanted || (at && over(*at)) ||
             std::any_of(agents_.begin(), agents_.end(), [&](NavAgent* a) { return over(a->transform().position()); });
    if (!wanted) continue;
    // A region that failed stays out, said once; the rest of the mesh still serves.
    if (std::string problem = bake.problemOf(r); !problem.empty()) {
      Log::warning("Navigation mesh bake failed for " + pending_->label + ": " + problem);
      pending_->failed.push_back(r);
    } else {
      joining.push_back(r);
    }
  }
  // Nothing new, so the mesh stays; installing it again would take every agent out of the crowd
  // and back in.
  if (joining.size() == pending_->merged.size()) return;
  NavRegionBake::Mesh joined = bake.meshOf(joining);
  if (!joined.problem.empty()) {
    Log::warning("Navigation mesh bake failed for " + pending_->label + ": " + joined.problem);
    // Marks just the new ones: with {0} merged and {0, 2, 3} joining, 2 and 3 fail while the
    // installed mesh keeps region 0.
    for (size_t i = pending_->merged.size(); i < joining.size(); ++i) pending_->failed.push_back(joining[i]);
    return;
  }
  pending_->merged = std::move(joining);
  install(std::move(joined.mesh));
}

// Agents leave before their crowd is destroyed, and crowd and pathfinder go before the mesh they
// were created from. Without a mesh the agents are handed a null crowd.
void NavigationService::install(std::shared_ptr<NavMesh> mesh) {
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
  const glm::vec3 at = agent.transform().position();
  // Runs before the agent is listed, so a region under it is in the mesh before it joins the
  // crowd, and install does not add it a first time.
  settle(&at);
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
  settle(nullptr);
  // The scene's first frame has run: what it needed is in, the rest may bake meanwhile.
  if (pending_) pending_->bake->allowBackground();
  std::erase_if(retiring_, [](const std::shared_ptr<NavRegionBake>& bake) { return bake->finished(); });
  if (!crowd_) return;
  const float dt = static_cast<float>(engine.clock().deltaTime);
  // Three passes: every agent hands its state to the crowd, the crowd takes one step for all, and
  // then the objects follow the result.
  for (NavAgent* agent : agents_) agent->pushToCrowd();
  crowd_->update(dt);
  for (NavAgent* agent : agents_) agent->followCrowd(dt);
  ++crowdMoves_;
}

}  // namespace sl
