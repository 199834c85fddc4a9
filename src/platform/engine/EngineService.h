#pragma once

namespace sl {

class Engine;

// A per-engine subsystem (physics world, navigation crowd, audio backend, input state, renderer)
// that the frame calls at fixed points. Made on first use by Engine::service<T>().
class EngineService {
public:
  virtual ~EngineService() = default;
  // Before any component's step of the frame (input edges, fixed physics steps).
  virtual void beforeUpdate(Engine&) {}
  // After onUpdate, routines and delayed calls, before onLateUpdate (navigation agents).
  virtual void afterUpdate(Engine&) {}
  // After onLateUpdate (audio listener, drawing data).
  virtual void afterLateUpdate(Engine&) {}
  // After a scene's objects are created (the old scene's objects are gone).
  virtual void sceneActivated(Engine&) {}
};

}  // namespace sl
