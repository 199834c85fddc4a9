#pragma once
#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "platform/engine/EngineService.h"
#include "platform/nav/NavCrowd.h"
#include "platform/nav/NavDebugGeometry.h"
#include "platform/nav/NavMesh.h"
#include "platform/nav/NavPathfinder.h"

namespace sl {

class NavAgent;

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
  void setMesh(std::shared_ptr<NavMesh> mesh);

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
  void refreshDebugGeometry();

  std::shared_ptr<NavMesh> mesh_;
  std::unique_ptr<NavCrowd> crowd_;
  std::unique_ptr<NavPathfinder> pathfinder_;
  std::vector<NavAgent*> agents_;
  bool debugDraw_ = false;
  NavDebugGeometry debugGeometry_;
  std::uint64_t crowdMoves_ = 0;
};

}  // namespace sl
