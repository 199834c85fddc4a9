#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/EngineService.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/ObjectTree.h"
#include "platform/engine/SceneManager.h"
#include "platform/engine/Scheduler.h"
#include "platform/engine/Template.h"
#include "platform/engine/Time.h"

namespace sl {

// The running game world: every live object, the frame loop, the clocks, the routines, the
// scenes and the per-engine services. One is current at a time; game code reaches it through
// Engine::current() and the static helpers (Time, GameObject::find, instantiate, destroy).
class Engine {
public:
  Engine();
  ~Engine();
  Engine(const Engine&) = delete;
  Engine& operator=(const Engine&) = delete;

  static Engine& current();
  static bool hasCurrent();

  // One frame of `unscaledDelta` seconds: services' before-step points, a wait for background
  // loads' threads (see SceneManager::settleLoads), then services, starts, updates, routines,
  // delayed calls, services, late updates, services, deferred destroys and a pending scene
  // load, and last the services' after-step points. Updates
  // and late updates run in the component types' execution order (equal orders in creation
  // order), services at each point in the order of their phases.
  void step(double unscaledDelta);

  Clock& clock() { return clock_; }
  // Set by a window that draws apart from the steps: it counts Clock::framesShown itself.
  void setCountsShownFrames(bool counts) { windowCountsFrames_ = counts; }
  bool windowCountsShownFrames() const { return windowCountsFrames_; }
  Scheduler& scheduler() { return scheduler_; }
  SceneManager& scenes() { return scenes_; }

  template <class S>
  S& service() {
    if (S* found = findService<S>()) return *found;
    auto made = std::make_unique<S>(*this);
    S* raw = made.get();
    addService(raw, S::phase);
    keepService(serviceSlot<S>(), std::move(made));
    return *raw;
  }
  template <class S>
  S* findService() {
    const std::size_t slot = serviceSlot<S>();
    return slot < servicesBySlot_.size() ? static_cast<S*>(servicesBySlot_[slot]) : nullptr;
  }

  GameObject* createObject(std::string name);
  // Copies an object tree (a scene object or a template's prototype) as a new object under
  // `parent` (a root when none), running its created and enabled steps at once when active.
  GameObject* instantiate(const GameObject& original, Transform* parent = nullptr);
  GameObject* instantiate(const Template& original, Transform* parent = nullptr);
  // A template's copy as a new root object at a world position and rotation, which its created
  // and enabled steps already see.
  GameObject* instantiate(const Template& original, const glm::vec3& position, const glm::quat& rotation);
  // Moves a prepared tree into the world, in the current scene, and activates it.
  std::vector<GameObject*> adopt(ObjectTree tree, Transform* parent = nullptr);

  // Deferred to the end of the frame (or after `delaySeconds` of scaled time).
  void destroy(GameObject* object, float delaySeconds = 0.f);
  void destroy(Component* component);
  // Root objects only: the caller detaches the object from its parent first.
  void keepAcrossScenes(GameObject* object);

  // Active objects only, in creation order.
  GameObject* find(const std::string& name) const;
  // Also inactive objects: the console and tests.
  GameObject* findAny(const std::string& name) const;
  std::vector<GameObject*> roots() const;
  const std::vector<GameObject*>& objects() const { return objectOrder_; }

  template <class T>
  T* findObjectOfType() const {
    for (Component* c : components_)
      if (c->owner_->activeInHierarchy_ && !c->destroyPending_)
        if (auto* t = componentCast<T>(c)) return t;
    return nullptr;
  }
  template <class T>
  std::vector<T*> findObjectsOfType() const {
    std::vector<T*> out;
    for (Component* c : components_)
      if (c->owner_->activeInHierarchy_ && !c->destroyPending_)
        if (auto* t = componentCast<T>(c)) out.push_back(t);
    return out;
  }

  // Scene lifecycle, used by the scene manager.
  void unloadSceneObjects();
  int currentScene() const { return currentScene_; }
  void beginScene();
  void notifySceneActivated();
  void notifySceneActivating(const std::string& name);

  // Changes whenever an object is activated, deactivated, re-parented or removed, or a
  // component enabled or disabled: what a cache of the scene's structure (the UI's widget
  // list) compares to know it is still good.
  std::uint64_t structureVersion() const { return structureVersion_; }

  // Console and application hooks: quitting ends the main loop.
  void requestQuit() { quitRequested_ = true; }
  bool quitRequested() const { return quitRequested_; }

private:
  friend class GameObject;
  friend class Component;
  friend class Transform;

  // Each service class's index into servicesBySlot_, handed out once per process on its first
  // lookup, so a lookup is an index rather than a hash of the type's name.
  static std::size_t nextServiceSlot();
  template <class S>
  static std::size_t serviceSlot() {
    static const std::size_t slot = nextServiceSlot();
    return slot;
  }
  void keepService(std::size_t slot, std::unique_ptr<EngineService> service);
  void addService(EngineService* service, ServicePhase phase);
  void runServices(void (EngineService::*point)(Engine&));
  void registerObject(GameObject& object);
  void track(Component& component);
  // One per-frame step of every started, enabled component there is now, in execution order.
  void runSteps(void (Component::*phase)());
  void activationChanged(GameObject& object, bool active);
  void createAndEnable(Component& component);
  void disable(Component& component);
  void componentAdded(Component& component);
  void componentEnabledChanged(Component& component);
  void runStarts();
  void processDestroys();
  void destroyNow(GameObject& object);
  void removeComponentNow(Component& component);
  void compact();

  Clock clock_;
  Scheduler scheduler_;
  SceneManager scenes_;
  std::vector<std::unique_ptr<GameObject>> owned_;
  std::vector<GameObject*> objectOrder_;
  std::vector<Component*> components_;
  // The components_ that have per-frame steps, by execution order, equal orders in creation
  // order.
  std::vector<Component*> stepOrder_;
  std::vector<Component*> stepBatch_;  // the steps being run now
  std::vector<Component*> pendingStart_;
  std::vector<Component*> startBatch_;  // the starts being run now
  std::vector<Ref<GameObject>> pendingDestroy_;
  std::vector<Ref<Component>> pendingComponentDestroy_;
  struct TimedDestroy {
    Ref<GameObject> object;
    double at;
  };
  std::vector<TimedDestroy> timedDestroys_;
  struct MadeService {
    std::size_t slot;
    std::unique_ptr<EngineService> service;
  };
  std::vector<MadeService> services_;  // in the order made
  std::vector<EngineService*> servicesBySlot_;
  struct PhasedService {
    ServicePhase phase;
    EngineService* service;
  };
  std::vector<PhasedService> serviceOrder_;  // by phase
  int currentScene_ = 1;
  int nextScene_ = 2;
  bool quitRequested_ = false;
  bool windowCountsFrames_ = false;
  bool needsCompact_ = false;
  // What compact() unlinks and deletes, so that it seeks out only these.
  std::vector<GameObject*> removedObjects_;
  std::vector<Component*> removedComponents_;
  // Live objects that lost a component.
  std::vector<GameObject*> trimmedObjects_;
  std::uint64_t structureVersion_ = 0;
};

// Shorthands for game code.
inline GameObject* instantiate(const Template& original, Transform* parent = nullptr) {
  return Engine::current().instantiate(original, parent);
}
inline GameObject* instantiate(const GameObject& original, Transform* parent = nullptr) {
  return Engine::current().instantiate(original, parent);
}
inline GameObject* instantiate(const Template& original, const glm::vec3& position, const glm::quat& rotation) {
  return Engine::current().instantiate(original, position, rotation);
}
inline void destroy(GameObject* object, float delaySeconds = 0.f) { Engine::current().destroy(object, delaySeconds); }
template <class T>
T* findObjectOfType() {
  return Engine::current().findObjectOfType<T>();
}

}  // namespace sl
