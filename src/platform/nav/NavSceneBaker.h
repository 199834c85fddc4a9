#pragma once
#include <utility>

#include "platform/nav/NavBakeSettings.h"

namespace sl {

class Engine;
struct StagedScene;

// A scene load's navigation step, from the staged scene's enabled navigation-static colliders on
// objects that are active themselves, whether or not their parents are, with the scene file's
// "settings": {"navigation": {...}} (on the loading thread during an asynchronous load).
// Geometry waiting under an inactive object (a level not yet played) is a region of its own
// that joins the mesh once that object is active or an agent stands over it; the rest is made
// before the scene activates. Each region's mesh is taken from the NavMeshCache when the same
// geometry and settings were baked before, else baked on its own (see NavRegionBake), the
// waiting ones in the background meanwhile.
// activate installs the mesh and the waiting regions in the engine's NavigationService. A scene
// without navigation-static colliders gets no mesh and no log line; a bake that fails or finds
// nothing walkable logs one line and the scene loads without a mesh.
class NavSceneBaker {
public:
  // Throws ContentError when the bake settings are not numbers in an object.
  static void prepare(StagedScene& scene);
  static void activate(Engine& engine, StagedScene& scene);
  // The scene file's bake settings (defaults where it sets none), for prepare and for the data
  // validator, which stages scenes without baking them. Throws ContentError like prepare.
  static NavBakeSettings settingsOf(const StagedScene& scene);

  // At most this many bake threads for regions asked for (0: one per usable CPU), and whether
  // regions nobody asked for bake in the background (and at the end, for the cache). A process
  // of many running side by side takes its share and plays one level.
  static void setBakeLimits(int threads, bool background);
  // The bake threads a load may start now (never more than the usable CPUs), and background.
  static std::pair<int, bool> bakeLimits();
};

}  // namespace sl
