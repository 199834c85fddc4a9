#pragma once
#include <string>

#include <glm/vec3.hpp>

#include "platform/engine/Reflect.h"

namespace sl {

// What a navigation mesh is baked for: the voxel grid and the agent it must carry.
// Distances in world units, the slope in degrees. A scene file sets them under
// "settings": {"navigation": {...}}.
struct NavBakeSettings {
  float cellSize = 0.3f;     // horizontal voxel size; smaller follows walls closer, bakes slower
  float cellHeight = 0.2f;   // vertical voxel size
  float agentRadius = 0.5f;  // the mesh keeps this far from walls and ledges
  float agentHeight = 2.0f;  // lowest ceiling an agent passes under
  float maxSlope = 45.0f;    // steepest walkable surface
  float stepHeight = 0.4f;   // highest ledge an agent steps up or down
  // How many agents the scene's crowd holds at once; one more stays off the mesh with a warning.
  int maxAgents = 256;
  // Where the world's tile grid starts: every bake's tiles lie on it (and its voxels on its
  // heights, from here down by whole cells), so tiles baked apart (a level each) fit together
  // and a tile never moves because of geometry elsewhere. Half a default cell below 0, so that
  // floors at whole heights lie mid-cell, not on a boundary that rounding could lift them past.
  glm::vec3 gridOrigin{0.f, -0.1f, 0.f};

  static constexpr float kMinCellSize = 0.01f;

  // Empty when usable, else one line naming the first bad setting.
  std::string validate() const;

  static void reflect(Reflect<NavBakeSettings>& r);
};

}  // namespace sl
