#pragma once
#include "platform/nav/NavBakeSettings.h"

namespace sl {

class Engine;
struct StagedScene;

// A scene load's navigation step. prepare takes the mesh from the NavMeshCache when the same
// geometry was baked before; else it bakes from the staged scene's enabled navigation-static
// colliders on objects that are active themselves, whether or not their parents are, with the
// scene file's "settings": {"navigation": {...}} (on the loading thread during an asynchronous
// load). Geometry waiting under an inactive object (a level not yet played) is a region of its
// own that joins the mesh once that object is active or an agent stands over it, baking in the
// background meanwhile (see NavRegionBake); the rest is baked before the scene activates.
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
};

}  // namespace sl
