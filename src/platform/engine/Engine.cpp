#include "platform/engine/Engine.h"

#include <algorithm>
#include <atomic>
#include <cassert>

#include "platform/engine/Log.h"

namespace sl {
namespace {
Engine* currentEngine = nullptr;

GameObject* pointer(GameObject* o) { return o; }
GameObject* pointer(const std::unique_ptr<GameObject>& o) { return o.get(); }
Component* pointer(Component* c) { return c; }

// Takes each of `gone` out of `list`, keeping the order of the rest. What dies is mostly what
// was made last (shots, casings, effects), so a search from the back finds it in a few steps;
// many at once (a scene's end) are swept in one pass by their removed flag.
template <class List, class Item, class Removed>
void unlink(List& list, const std::vector<Item*>& gone, Removed removed) {
  constexpr std::size_t kSearchedOneByOne = 16;
  if (gone.size() > kSearchedOneByOne) {
    std::erase_if(list, [removed](const auto& entry) { return removed(*pointer(entry)); });
    return;
  }
  for (Item* item : gone) {
    auto at = std::find_if(list.rbegin(), list.rend(), [item](const auto& entry) { return pointer(entry) == item; });
    if (at != list.rend()) list.erase(std::next(at).base());
  }
}

}  // namespace

Engine::Engine() : scheduler_(clock_), scenes_(*this) {
  assert(!currentEngine && "one engine at a time");
  currentEngine = this;
}

Engine::~Engine() {
  // Objects go first so their destroyed steps can still reach services and the scheduler.
  for (GameObject* root : roots()) destroyNow(*root);
  compact();
  // Later services may lean on earlier ones: the last made goes first.
  for (auto made = services_.rbegin(); made != services_.rend(); ++made) {
    servicesBySlot_[made->slot] = nullptr;
    made->service.reset();
  }
  currentEngine = nullptr;
}

Engine& Engine::current() {
  assert(currentEngine && "no engine is running");
  return *currentEngine;
}

bool Engine::hasCurrent() { return currentEngine != nullptr; }

void Engine::step(double unscaledDelta) {
  runServices(&EngineService::beforeStep);
  scenes_.settleLoads();
  clock_.advance(unscaledDelta);
  if (!windowCountsFrames_) ++clock_.framesShown;
  runServices(&EngineService::beforeUpdate);
  runStarts();
  runSteps(&Component::onUpdate);
  scheduler_.resumeRoutines();
  scheduler_.runDelayedCalls();
  runServices(&EngineService::afterUpdate);
  runSteps(&Component::onLateUpdate);
  runServices(&EngineService::afterLateUpdate);
  processDestroys();
  scenes_.endOfFrame();
  processDestroys();
  if (needsCompact_) compact();
  runServices(&EngineService::afterStep);
}

std::size_t Engine::nextServiceSlot() {
  static std::atomic<std::size_t> next = 0;
  return next++;
}

void Engine::keepService(std::size_t slot, std::unique_ptr<EngineService> service) {
  if (servicesBySlot_.size() <= slot) servicesBySlot_.resize(slot + 1, nullptr);
  servicesBySlot_[slot] = service.get();
  services_.push_back({slot, std::move(service)});
}

void Engine::addService(EngineService* service, ServicePhase phase) {
  auto at = std::upper_bound(serviceOrder_.begin(), serviceOrder_.end(), phase,
                             [](ServicePhase p, const PhasedService& s) { return p < s.phase; });
  assert((at == serviceOrder_.begin() || std::prev(at)->phase != phase) && "one service per phase");
  serviceOrder_.insert(at, {phase, service});
}

void Engine::runServices(void (EngineService::*point)(Engine&)) {
  // Index loop: a service's work may make another service, which joins at its phase.
  for (size_t i = 0; i < serviceOrder_.size(); ++i) (serviceOrder_[i].service->*point)(*this);
}

void Engine::runSteps(void (Component::*phase)()) {
  // A copy: steps may add components (they wait for their start) or remove them.
  stepBatch_ = stepOrder_;
  for (size_t i = 0; i < stepBatch_.size(); ++i) {
    Component* c = stepBatch_[i];
    if (c && c->started_ && c->enabledCalled_ && !c->destroyPending_) (c->*phase)();
  }
  stepBatch_.clear();
}

void Engine::runStarts() {
  // Starts may instantiate objects whose starts also belong to this frame.
  while (!pendingStart_.empty()) {
    // The swap leaves pendingStart_ free to collect new entries while this batch runs. The batch
    // is a member so that compact can clear entries whose component is deleted meanwhile.
    startBatch_.clear();
    startBatch_.swap(pendingStart_);
    for (size_t i = 0; i < startBatch_.size(); ++i) {
      Component* c = startBatch_[i];
      if (!c) continue;  // deleted with its scene by an earlier start's scene load
      // Cleared before the checks, so that createAndEnable can queue a component again after it
      // was skipped for being disabled.
      c->awaitingStart_ = false;
      if (c->started_ || c->destroyPending_ || c->removed_) continue;
      if (!c->enabledCalled_) continue;  // queued again when it is next enabled
      // Set before onStart, so that disabling and re-enabling the component inside it does not
      // queue a second start.
      c->started_ = true;
      c->onStart();
    }
  }
  startBatch_.clear();
}

GameObject* Engine::createObject(std::string name) {
  owned_.push_back(std::make_unique<GameObject>(std::move(name)));
  GameObject* object = owned_.back().get();
  registerObject(*object);
  return object;
}

void Engine::registerObject(GameObject& object) {
  object.world_ = this;
  object.scene_ = currentScene_;
  objectOrder_.push_back(&object);
  for (auto& c : object.components_) track(*c);
}

void Engine::track(Component& c) {
  components_.push_back(&c);
  if (!c.type_->stepsEachFrame) return;
  // After every component of its order or an earlier one, so equal orders keep creation order;
  // most come last.
  const int order = c.type_->executionOrder;
  if (stepOrder_.empty() || stepOrder_.back()->type_->executionOrder <= order) {
    stepOrder_.push_back(&c);
    return;
  }
  stepOrder_.insert(std::upper_bound(stepOrder_.begin(), stepOrder_.end(), order,
                                     [](int o, const Component* s) { return o < s->type_->executionOrder; }),
                    &c);
}

std::vector<GameObject*> Engine::adopt(ObjectTree tree, Transform* parent) {
  // Collected before the loop below moves the objects out of the tree.
  std::vector<GameObject*> roots = tree.roots();
  for (auto& object : tree.objects()) {
    GameObject& o = *object;
    owned_.push_back(std::move(object));
    registerObject(o);
    // Detached trees computed activity without steps; start from inactive so the walk below
    // runs every step the tree's active part needs.
    o.activeInHierarchy_ = false;
  }
  // Activation waits until the whole tree is registered, so a step run for the first root can
  // already reach the other objects through the engine's lists.
  for (GameObject* root : roots) {
    if (parent) root->transform().setParent(parent, false);
    else root->hierarchyChanged(false);
  }
  return roots;
}

GameObject* Engine::instantiate(const GameObject& original, Transform* parent) {
  ObjectTree tree;
  GameObject* copy = tree.copy(original);
  adopt(std::move(tree), parent);
  return copy;
}

namespace {

// The template's copy in a tree of its own, named from its first step on; none when empty.
GameObject* copyTemplate(const Template& original, ObjectTree& tree) {
  if (!original) {
    Log::warning("instantiate: the template reference is empty");
    return nullptr;
  }
  GameObject* copy = tree.copy(*original.prototype());
  copy->setName(original.instanceName());
  return copy;
}

}  // namespace

GameObject* Engine::instantiate(const Template& original, Transform* parent) {
  ObjectTree tree;
  GameObject* copy = copyTemplate(original, tree);
  if (copy) adopt(std::move(tree), parent);
  return copy;
}

GameObject* Engine::instantiate(const Template& original, const glm::vec3& position, const glm::quat& rotation) {
  ObjectTree tree;
  GameObject* copy = copyTemplate(original, tree);
  if (!copy) return nullptr;
  copy->transform().setPositionAndRotation(position, rotation);
  adopt(std::move(tree));
  return copy;
}

// Runs after activeInHierarchy_ has changed. Disabled components also get their onCreate on
// activation, but no onEnable. On deactivation, routines are stopped only after the onDisable
// calls.
void Engine::activationChanged(GameObject& object, bool active) {
  // Index loop: a step may add components to this very object.
  for (size_t i = 0; i < object.components_.size(); ++i) {
    Component& c = *object.components_[i];
    if (c.destroyPending_) continue;
    if (active) createAndEnable(c);
    else disable(c);
    if (!object.activeInHierarchy_ && active) break;  // a step deactivated it again
  }
  if (!active) {
    for (auto& c : object.components_) scheduler_.stopAll(*c);
  }
}

void Engine::createAndEnable(Component& c) {
  if (!c.created_) {
    c.created_ = true;
    c.onCreate();
  }
  if (c.enabled_ && !c.enabledCalled_ && c.owner_->activeInHierarchy_ && !c.destroyPending_) {
    c.enabledCalled_ = true;
    ++structureVersion_;
    c.onEnable();
    if (!c.started_ && !c.awaitingStart_) {
      c.awaitingStart_ = true;
      pendingStart_.push_back(&c);
    }
  }
}

void Engine::disable(Component& c) {
  if (!c.enabledCalled_) return;
  c.enabledCalled_ = false;
  ++structureVersion_;
  c.onDisable();
}

void Engine::componentAdded(Component& c) {
  track(c);
  if (c.owner_->activeInHierarchy_ && !c.owner_->destroyPending_) createAndEnable(c);
}

void Engine::componentEnabledChanged(Component& c) {
  if (c.enabled_) {
    // A component not yet created is left to the activation walk, which runs onCreate before
    // onEnable.
    if (c.owner_->activeInHierarchy_ && c.created_) createAndEnable(c);
  } else {
    disable(c);
  }
}

void Engine::destroy(GameObject* object, float delaySeconds) {
  if (!object || object->destroyPending_) return;
  if (delaySeconds > 0.f) {
    // The due time is absolute: at time 10 a delay of 2.5 is stored as 12.5, and the object goes
    // at the end of the first frame that reaches it.
    timedDestroys_.push_back({object, clock_.time + delaySeconds});
    return;
  }
  pendingDestroy_.emplace_back(object);
}

void Engine::destroy(Component* component) {
  if (!component || component->destroyPending_) return;
  // Set at once, so the component gets no further updates and lookups skip it, although onDisable
  // and onDestroy wait for processDestroys.
  component->destroyPending_ = true;
  pendingComponentDestroy_.emplace_back(component);
}

void Engine::keepAcrossScenes(GameObject* object) {
  if (!object) return;
  if (object->transform().parent()) {
    Log::warning("keepAcrossScenes: " + object->name() + " is not a root object");
    return;
  }
  // Marks the descendants too, since each object carries its own scene id; children attached later
  // are not marked by this call.
  std::vector<Transform*> stack{&object->transform()};
  while (!stack.empty()) {
    Transform* t = stack.back();
    stack.pop_back();
    t->gameObject().scene_ = kSurvivingScene;
    for (Transform* child : t->children()) stack.push_back(child);
  }
}

void Engine::processDestroys() {
  for (auto& timed : timedDestroys_)
    if (timed.object && clock_.time + 1e-9 >= timed.at) {
      // The small tolerance in the test above keeps rounding in the summed clock from delaying a
      // due object by a frame.
      pendingDestroy_.push_back(timed.object);
      timed.object = nullptr;
    }
  std::erase_if(timedDestroys_, [](const TimedDestroy& t) { return !t.object; });
  // Destroyed steps may destroy more; run until nothing is left.
  while (!pendingDestroy_.empty() || !pendingComponentDestroy_.empty()) {
    // Swapped into a local list so that steps can queue more while it is walked. An object queued
    // twice is harmless, because destroyNow returns on removed_ and nothing is freed before the
    // loop ends.
    std::vector<Ref<Component>> components;
    components.swap(pendingComponentDestroy_);
    for (auto& c : components)
      if (c) removeComponentNow(*c);
    std::vector<Ref<GameObject>> objects;
    objects.swap(pendingDestroy_);
    for (auto& o : objects)
      if (o) destroyNow(*o);
  }
  if (needsCompact_) compact();
}

void Engine::destroyNow(GameObject& object) {
  if (object.removed_) return;
  // Children first, so no step sees a half-removed parent.
  std::vector<Transform*> children = object.transform().children();
  object.destroyPending_ = true;
  for (Transform* child : children) destroyNow(child->gameObject());
  for (auto& c : object.components_) {
    c->destroyPending_ = true;
    disable(*c);
  }
  for (auto& c : object.components_) {
    scheduler_.forget(*c);
    if (c->created_) c->onDestroy();
    c->removed_ = true;
    removedComponents_.push_back(c.get());
  }
  object.transform().detachFromParent();
  object.removed_ = true;
  removedObjects_.push_back(&object);
  needsCompact_ = true;
}

void Engine::removeComponentNow(Component& c) {
  if (c.removed_) return;
  c.destroyPending_ = true;
  disable(c);
  scheduler_.forget(c);
  if (c.created_) c.onDestroy();
  c.removed_ = true;
  removedComponents_.push_back(&c);
  trimmedObjects_.push_back(c.owner_);
  needsCompact_ = true;
}

void Engine::compact() {
  // Unlink before deleting: the lists hold plain pointers. Deleting clears every reference.
  // Components still waiting for their first start go too: a scene replaced in the frame
  // they were made in takes them along.
  const auto removedComponent = [](const Component& c) { return c.removed_; };
  const auto removedObject = [](const GameObject& o) { return o.removed_; };
  if (!removedComponents_.empty()) {
    unlink(components_, removedComponents_, removedComponent);
    if (std::any_of(removedComponents_.begin(), removedComponents_.end(),
                    [](const Component* c) { return c->type_->stepsEachFrame; }))
      unlink(stepOrder_, removedComponents_, removedComponent);
    std::erase_if(pendingStart_, [](const Component* c) { return c->removed_; });
    for (Component*& c : startBatch_)
      if (c && c->removed_) c = nullptr;
    for (Component*& c : stepBatch_)
      if (c && c->removed_) c = nullptr;
  }
  for (GameObject* o : trimmedObjects_)
    if (!o->removed_) std::erase_if(o->components_, [](const std::unique_ptr<Component>& c) { return c->removed_; });
  unlink(objectOrder_, removedObjects_, removedObject);
  unlink(owned_, removedObjects_, removedObject);
  removedComponents_.clear();
  removedObjects_.clear();
  trimmedObjects_.clear();
  needsCompact_ = false;
  ++structureVersion_;
}

GameObject* Engine::find(const std::string& name) const {
  for (GameObject* o : objectOrder_)
    if (o->activeInHierarchy_ && !o->destroyPending_ && o->name_ == name) return o;
  return nullptr;
}

GameObject* Engine::findAny(const std::string& name) const {
  for (GameObject* o : objectOrder_)
    if (!o->destroyPending_ && o->name_ == name) return o;
  return nullptr;
}

std::vector<GameObject*> Engine::roots() const {
  std::vector<GameObject*> out;
  for (GameObject* o : objectOrder_)
    if (!o->removed_ && !o->transform().parent()) out.push_back(o);
  return out;
}

// Only the root's scene id decides, so a marked child under an unloaded root goes with it.
// Compacts at once instead of waiting for the end of the frame.
void Engine::unloadSceneObjects() {
  for (GameObject* root : roots())
    if (root->scene_ != kSurvivingScene) destroyNow(*root);
  compact();
}

void Engine::beginScene() {
  // registerObject stamps objects with this id, so it must change before the new scene's objects
  // are added. The first call moves it from 1 to 2.
  currentScene_ = nextScene_++;
  clock_.sceneLoadTime = clock_.time;
}

void Engine::notifySceneActivated() { runServices(&EngineService::sceneActivated); }

void Engine::notifySceneActivating(const std::string& name) {
  // A copy: a service made here joins the order before the one that made it, which an index
  // loop would then visit twice.
  const std::vector<PhasedService> services = serviceOrder_;
  for (const PhasedService& s : services) s.service->sceneActivating(*this, name);
}

}  // namespace sl
