#pragma once
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <glm/vec3.hpp>

#include "platform/engine/EngineService.h"
#include "platform/engine/Ref.h"
#include "platform/nav/NavCrowd.h"
#include "platform/nav/NavDebugGeometry.h"
#include "platform/nav/NavMesh.h"
#include "platform/nav/NavPathfinder.h"

namespace sl {

class GameObject;
class NavAgent;
class NavRegionBake;

// Regions of a scene's mesh still to join it (see NavSceneBaker): each waits under objects
// that are inactive when the scene loads.
struct NavPendingRegions {
  std::string label;  // what is baked, for the log line of a failed region
  std::shared_ptr<NavRegionBake> bake;
  std::vector<std::vector<Ref<GameObject>>> waitsUnder;  // by region
  std::vector<int> merged;                               // the regions in the mesh
  std::vector<int> failed;                               // the regions left out for good (said once in the log)
};

// An engine's navigation: the loaded scene's mesh, the one crowd on it, and the agents in it.
// Each scene load bakes the scene's mesh (see NavSceneBaker, registered by registerNavigation)
// and installs it here. After the
// frame's per-frame steps and routines the crowd moves and the agents' objects follow.
class NavigationService : public EngineService {
public:
  static constexpr ServicePhase phase = ServicePhase::Navigation;

  explicit NavigationService(Engine& engine);
  ~NavigationService() override;

  // None while the scene has no mesh (nothing to bake, or the bake failed).
  const NavMesh* mesh() const { return mesh_.get(); }
  NavCrowd* crowd() { return crowd_.get(); }
  // Point and path look-ups on the mesh; none while there is no mesh.
  const NavPathfinder* pathfinder() const { return pathfinder_.get(); }
  // Replaces the mesh and its crowd; agents in the crowd move to the new one where they stand.
  // Regions still pending from before are dropped (their bake goes on in the background so
  // the cache gets its file).
  void setMesh(std::shared_ptr<NavMesh> mesh);
  // Regions to join the mesh later: a region joins, waiting for its bake if need be, as soon
  // as an object it waits under is active, or an agent stands over it. The checks run
  // when an agent joins and after each frame's steps, so the same frame that activates a level
  // has its mesh, whatever the bake's timing.
  void setPendingRegions(std::shared_ptr<NavPendingRegions> pending);

  // Debug view of the mesh, off by default: while on, debugGeometry holds the mesh's lines
  // and triangles for the renderer to draw.
  void setDebugDraw(bool on);
  bool debugDraw() const { return debugDraw_; }
  // Empty while the debug view is off or there is no mesh.
  const NavDebugGeometry& debugGeometry() const { return debugGeometry_; }

  // How many times the crowd has moved its agents: when it changes, any agent may stand
  // somewhere else.
  std::uint64_t crowdMoves() const { return crowdMoves_; }

  // Called by NavAgent when it is enabled and disabled.
  void join(NavAgent& agent);
  void leave(NavAgent& agent);

  void afterUpdate(Engine& engine) override;
  // While the debug view is on: the mesh's edges into the frame's debug lines.
  void afterLateUpdate(Engine& engine) override;

private:
  void install(std::shared_ptr<NavMesh> mesh);
  // Joins the pending regions that are now wanted: an object they wait under is active, or
  // an agent of the crowd (or one about to join at `at`) stands over them.
  void settle(const glm::vec3* at);
  void refreshDebugGeometry();

  std::shared_ptr<NavPendingRegions> pending_;
  // Dropped bakes still finishing in the background, let go of once done.
  std::vector<std::shared_ptr<NavRegionBake>> retiring_;
  std::shared_ptr<NavMesh> mesh_;
  std::unique_ptr<NavCrowd> crowd_;
  std::unique_ptr<NavPathfinder> pathfinder_;
  std::vector<NavAgent*> agents_;
  bool debugDraw_ = false;
  NavDebugGeometry debugGeometry_;
  std::uint64_t crowdMoves_ = 0;
};

}  // namespace sl
