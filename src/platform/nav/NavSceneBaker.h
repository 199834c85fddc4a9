#pragma once
#include "platform/nav/NavBakeSettings.h"

namespace sl {

class Engine;
struct StagedScene;

// A scene load's navigation step. prepare bakes the mesh from the staged scene's enabled
// navigation-static colliders on objects that are active themselves, whether or not their
// parents are (levels that start inactive are walkable once activated), with the scene file's
// "settings": {"navigation": {...}} (on the loading thread during an asynchronous load), or
// takes it from the NavMeshCache when the same geometry was baked before;
// activate installs it in the engine's NavigationService. A scene without navigation-static
// colliders gets no mesh and no log line; a bake that fails or finds nothing walkable logs one
// line and the scene loads without a mesh.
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
