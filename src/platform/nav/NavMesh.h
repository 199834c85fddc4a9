#pragma once
#include <DetourNavMesh.h>

#include <memory>

#include "platform/nav/NavBakeSettings.h"
#include "platform/nav/NavDebugGeometry.h"

namespace sl {

// A baked Detour navigation mesh and the settings it was baked with. Made by NavMeshBuilder;
// read-only after the bake, so queries on several threads may share it.
class NavMesh {
public:
  struct Free {
    void operator()(dtNavMesh* mesh) const { dtFreeNavMesh(mesh); }
  };
  using DetourPtr = std::unique_ptr<dtNavMesh, Free>;

  NavMesh(DetourPtr mesh, const NavBakeSettings& settings, int polygonCount);

  // For Detour queries and crowds built on this mesh; they must not outlive it.
  dtNavMesh& detour() { return *mesh_; }
  const dtNavMesh& detour() const { return *mesh_; }

  const NavBakeSettings& settings() const { return settings_; }
  int polygonCount() const { return polygonCount_; }

  // Built on each call (it walks every tile): for a debug view, not for every frame.
  NavDebugGeometry debugGeometry() const;

private:
  DetourPtr mesh_;
  NavBakeSettings settings_;
  int polygonCount_;
};

}  // namespace sl
