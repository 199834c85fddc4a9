#include "platform/nav/NavSceneBaker.h"

#include <any>
#include <memory>

#include "platform/engine/Engine.h"
#include "platform/engine/SceneManager.h"
#include "platform/nav/NavMeshBuilder.h"
#include "platform/nav/NavLink.h"
#include "platform/nav/NavMeshCache.h"
#include "platform/nav/NavigationService.h"
#include "platform/physics/Collider.h"

namespace sl {
namespace {

constexpr const char* kPrepared = "navigation";

}  // namespace

NavBakeSettings NavSceneBaker::settingsOf(const StagedScene& scene) {
  NavBakeSettings settings;
  if (!scene.settings.contains("navigation")) return settings;
  LoadContext context(scene.file);
  LoadContext::Step settingsStep(context, "settings");
  LoadContext::Step navigationStep(context, "navigation");
  const Json& json = scene.settings["navigation"];
  if (!json.is_object()) context.expected("an object of bake settings", json);
  typeInfoOf<NavBakeSettings>().readObject(&settings, json, context);
  return settings;
}

namespace {

// Only the staged scene's own objects (colliders and links): surviving objects live in the world, which the loading
// thread must not read. A parent's active flag does not count: a scene's levels wait inactive
// until one is played, and each needs its mesh then.
NavBakeInput collectStatics(const StagedScene& scene) {
  NavBakeInput input;
  for (const auto& object : scene.tree.objects()) {
    if (!object->activeSelf()) continue;
    for (const Collider* collider : object->getComponents<Collider>()) {
      if (collider->enabled() && collider->navigationStatic) {
        collider->appendTriangles(input.vertices, input.indices);
      }
    }
    for (const NavLink* link : object->getComponents<NavLink>()) {
      if (!link->enabled()) continue;
      const Transform& at = object->transform();
      input.links.push_back({at.position(), at.transformPoint(link->end), link->radius, link->bothWays});
    }
  }
  return input;
}

}  // namespace

void NavSceneBaker::prepare(StagedScene& scene) {
  const NavBakeSettings settings = settingsOf(scene);
  const NavBakeInput input = collectStatics(scene);
  std::shared_ptr<NavMesh> mesh;
  if (!input.indices.empty()) {
    const std::uint64_t key = NavMeshCache::key(input, settings);
    mesh = NavMeshCache::load(key, settings);
    if (!mesh) {
      mesh = NavMeshBuilder(input, settings).bake(scene.file).mesh;
      if (mesh) NavMeshCache::store(key, *mesh);
    }
  }
  scene.prepared[kPrepared] = mesh;
}

void NavSceneBaker::activate(Engine& engine, StagedScene& scene) {
  std::shared_ptr<NavMesh> mesh;
  if (auto it = scene.prepared.find(kPrepared); it != scene.prepared.end()) {
    mesh = std::any_cast<std::shared_ptr<NavMesh>>(it->second);
  }
  engine.service<NavigationService>().setMesh(std::move(mesh));
}

}  // namespace sl
