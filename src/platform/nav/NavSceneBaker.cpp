/*
 * Collects the walkable triangles and links of a staged scene, splits them into regions, and bakes
 * or loads from the cache the ones needed at once. The two public steps meet in scene.prepared:
 * prepare stores a mesh and the pending regions there under two keys, and activate reads them back
 * and installs them. Group numbers tie triangles to the objects they wait under, and a region
 * keeps one index in the grouping, the bake and the pending lists. A failed bake leaves both
 * pointers null.
 */
#include "platform/nav/NavSceneBaker.h"

#include <algorithm>
#include <any>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <tuple>

#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"
#include "platform/engine/Ref.h"
#include "platform/engine/SceneManager.h"
#include "platform/engine/UsableCpus.h"
#include "platform/math/Slot.h"
#include "platform/nav/NavLink.h"
#include "platform/nav/NavMeshBuilder.h"
#include "platform/nav/NavMeshCache.h"
#include "platform/nav/NavRegionBake.h"
#include "platform/nav/NavigationService.h"
#include "platform/physics/Collider.h"

namespace sl {
namespace {

// The keys prepare writes and activate looks up. The stored types are part of the agreement too,
// since any_cast throws when the type differs.
constexpr const char* kPrepared = "navigation";
constexpr const char* kPending = "navigation regions";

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

// The scene's walkable triangles, and for each the object it waits under: the outermost
// inactive one above it (group 1 and on), or none (group 0, needed at once).
struct SceneStatics {
  NavBakeInput input;
  // One entry per triangle, so its size stays a third of input.indices.
  std::vector<int> triangleGroups;
  std::vector<GameObject*> waitsUnder{nullptr};  // by group
};

// Walks up to the root and overwrites found on the way, so the last inactive ancestor met wins:
// under A (inactive) > B (active) > C (inactive), an object gets A. The walk starts at the parent,
// so the object's own flag plays no part, and null means that no ancestor is inactive.
GameObject* outermostInactiveAncestor(const GameObject& object) {
  GameObject* found = nullptr;
  for (const Transform* t = object.transform().parent(); t; t = t->parent())
    if (!t->gameObject().activeSelf()) found = &t->gameObject();
  return found;
}

// Only the staged scene's own objects (colliders and links): surviving objects live in the world, which the loading
// thread must not read. A parent's active flag does not count: a scene's levels wait inactive
// until one is played, and each needs its mesh then.
SceneStatics collectStatics(const StagedScene& scene) {
  SceneStatics statics;
  // Seeded to match waitsUnder, whose first entry is null, so that a group number indexes that
  // list directly.
  std::map<GameObject*, int> groupOf{{nullptr, 0}};
  for (const auto& object : scene.tree.objects()) {
    if (!object->activeSelf()) continue;
    for (const Collider* collider : object->getComponents<Collider>()) {
      if (!collider->enabled() || !collider->navigationStatic) continue;
      GameObject* under = outermostInactiveAncestor(*object);
      // The list's size is the next free group number: the first inactive ancestor found gets 1,
      // the next new one 2. emplace leaves a known ancestor's number alone, and the list grows
      // only when one was added, which keeps map and list in step.
      auto [it, added] = groupOf.emplace(under, static_cast<int>(statics.waitsUnder.size()));
      if (added) statics.waitsUnder.push_back(under);
      // Tells how many triangles this collider appends: indices growing from 30 to 66 means 36 / 3
      // = 12 new group entries.
      const size_t before = statics.input.indices.size();
      collider->appendTriangles(statics.input.vertices, statics.input.indices);
      statics.triangleGroups.insert(statics.triangleGroups.end(), (statics.input.indices.size() - before) / 3,
                                    it->second);
    }
    for (const NavLink* link : object->getComponents<NavLink>()) {
      if (!link->enabled()) continue;
      const Transform& at = object->transform();
      // A link runs from the object's position to its end point, which is given in the object's
      // local space and turned into world space here. Links carry no group.
      statics.input.links.push_back({at.position(), at.transformPoint(link->end), link->radius, link->bothWays});
    }
  }
  return statics;
}

// What the loading thread hands to activation: the mesh needed at once, and the regions that
// wait under inactive objects.
struct Prepared {
  std::shared_ptr<NavMesh> mesh;
  std::shared_ptr<NavPendingRegions> pending;
};

// Shared by the whole process, so the mutex guards reads on a loading thread against a change made
// elsewhere.
struct BakeLimits {
  std::mutex mutex;
  int threads = 0;
  bool background = true;
};
BakeLimits& limits() {
  static BakeLimits l;
  return l;
}

// Each region from the cache when its geometry was baked before, else planned for baking.
std::optional<std::vector<NavRegionBake::Region>> regionsOf(const StagedScene& scene, const NavBakeSettings& settings,
                                                            const SceneStatics& statics,
                                                            const NavRegionBake::Grouping& grouping) {
  // Region r belongs to grouping.groups[r] and grouping.bounds[r]; bake and
  // NavigationService::settle rely on the same index.
  std::vector<NavRegionBake::Region> regions(grouping.groups.size());
  for (size_t r = 0; r < regions.size(); ++r) {
    NavRegionBake::Region& region = regions[r];
    std::tie(region.min, region.max) = grouping.bounds[r];
    const NavBakeInput input =
        NavRegionBake::regionInput(statics.input, statics.triangleGroups, grouping.groups[r], region.min, region.max);
    // The key comes from this region's own input and the settings, so the cache is asked region by
    // region and one scene can mix loaded and newly planned regions.
    region.cacheKey = NavMeshCache::key(input, settings);
    region.cached = NavMeshCache::load(region.cacheKey, settings);
    if (region.cached) continue;
    region.plan.emplace();
    if (std::string error = NavBakePlan::make(input, settings, *region.plan); !error.empty()) {
      NavMeshBuilder::failed(scene.file, error);
      // One region that cannot be planned gives up the whole scene's bake, including regions
      // already found in the cache.
      return std::nullopt;
    }
  }
  return regions;
}

// Checks the settings and the input before grouping them. Each failure logs and returns two null
// pointers, so the scene gets neither a mesh nor pending regions.
Prepared bake(const StagedScene& scene, const NavBakeSettings& settings, const SceneStatics& statics) {
  if (std::string error = settings.validate(); !error.empty()) {
    NavMeshBuilder::failed(scene.file, error);
    return {};
  }
  if (std::string error = NavBakePlan::check(statics.input); !error.empty()) {
    NavMeshBuilder::failed(scene.file, error);
    return {};
  }
  const NavRegionBake::Grouping grouping = NavRegionBake::group(statics.input, statics.triangleGroups,
                                                                static_cast<int>(statics.waitsUnder.size()), settings);
  std::optional<std::vector<NavRegionBake::Region>> regions = regionsOf(scene, settings, statics, grouping);
  if (!regions) return {};
  auto pending = std::make_shared<NavPendingRegions>();
  pending->label = scene.file;
  // The region holding anything needed at once (group 0 comes first) is made now; the rest wait.
  std::vector<int> now;
  for (size_t r = 0; r < grouping.groups.size(); ++r) {
    std::vector<Ref<GameObject>>& under = pending->waitsUnder.emplace_back();
    // Group 0 contributes the null entry of waitsUnder. Its region is in now and therefore counted
    // as merged, so settle never has to wait on that entry.
    for (int g : grouping.groups[r]) under.emplace_back(statics.waitsUnder[static_cast<size_t>(g)]);
    // With region groups {0, 2} and {1}, region 0 is made now, group 2's triangles along with it,
    // and region 1 waits.
    if (grouping.groups[r].front() == 0) now.push_back(static_cast<int>(r));
  }
  const auto [threads, background] = NavSceneBaker::bakeLimits();
  pending->bake = std::make_shared<NavRegionBake>(std::move(*regions), threads, background);
  const bool everything = now.size() == grouping.groups.size();
  Prepared prepared;
  if (!now.empty()) {
    NavRegionBake::Mesh mesh = pending->bake->meshOf(now);
    if (!mesh.problem.empty()) {
      NavMeshBuilder::failed(scene.file, mesh.problem);
      return {};
    }
    // Reported only when no region waits: otherwise a later region may still bring walkable
    // ground.
    if (!mesh.mesh && everything) NavMeshBuilder::empty(scene.file);
    prepared.mesh = std::move(mesh.mesh);
  }
  // Tells settle which regions the first mesh already holds, so that it neither waits for them nor
  // joins them twice.
  pending->merged = now;
  if (!everything) prepared.pending = std::move(pending);
  return prepared;
}

}  // namespace

// Reads the settings before looking at the geometry, so malformed ones throw even in a scene with
// nothing to bake. Both keys are written in every case that does not throw, with null pointers
// where there is no result.
void NavSceneBaker::prepare(StagedScene& scene) {
  const NavBakeSettings settings = settingsOf(scene);
  SceneStatics statics = collectStatics(scene);
  Prepared prepared;
  if (!statics.input.indices.empty()) prepared = bake(scene, settings, statics);
  scene.prepared[kPrepared] = prepared.mesh;
  scene.prepared[kPending] = prepared.pending;
}

void NavSceneBaker::setBakeLimits(int threads, bool background) {
  std::lock_guard lock(limits().mutex);
  limits().threads = threads;
  limits().background = background;
}

std::pair<int, bool> NavSceneBaker::bakeLimits() {
  std::lock_guard lock(limits().mutex);
  const int usable = usableCpuCount();
  // On 8 usable CPUs a limit of 3 gives 3 and a limit of 20 gives 8, while 0 or less gives 8.
  return {limits().threads > 0 ? std::min(limits().threads, usable) : usable, limits().background};
}

// Entries that are absent leave the pointers null, which installs no mesh.
void NavSceneBaker::activate(Engine& engine, StagedScene& scene) {
  std::shared_ptr<NavMesh> mesh;
  std::shared_ptr<NavPendingRegions> pending;
  if (auto it = scene.prepared.find(kPrepared); it != scene.prepared.end()) {
    mesh = std::any_cast<std::shared_ptr<NavMesh>>(it->second);
  }
  if (auto it = scene.prepared.find(kPending); it != scene.prepared.end()) {
    pending = std::any_cast<std::shared_ptr<NavPendingRegions>>(it->second);
  }
  NavigationService& navigation = engine.service<NavigationService>();
  // Called even with a null mesh, so that the previous scene's mesh goes away. It must come before
  // setPendingRegions, because it drops whatever regions are pending and would discard the new
  // ones.
  navigation.setMesh(std::move(mesh));
  if (pending) navigation.setPendingRegions(std::move(pending));
}

}  // namespace sl
