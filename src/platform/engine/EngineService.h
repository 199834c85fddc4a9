#pragma once

namespace sl {

class Engine;

// A service's fixed place in the frame: at each of the frame's points below, services run in
// this order, never in the order they were first used. The game's components run between
// the UI's phases and physics, so physics, navigation and animation see what they did, and the
// camera follows in the late steps before audio hears from where it ended up.
// Autoplay, a built-in player, goes first: what it presses and moves is applied with the
// devices' changes of the same frame.
enum class ServicePhase { Autoplay, Input, Pointer, UiKeys, Physics, Navigation, Positions, Animation, Audio, Render, DebugView };

// A per-engine subsystem (physics world, navigation crowd, audio backend, input state, renderer)
// that the frame calls at fixed points. Made on first use by Engine::service<T>(); each class
// declares its phase, one per class:
//   static constexpr ServicePhase phase = ServicePhase::Physics;
class EngineService {
public:
  virtual ~EngineService() = default;
  // Before any component's step of the frame (input edges, the UI's pointer and keys).
  virtual void beforeUpdate(Engine&) {}
  // After onUpdate, routines and delayed calls, before onLateUpdate (physics steps, navigation
  // agents, animation).
  virtual void afterUpdate(Engine&) {}
  // After onLateUpdate (audio listener, debug views, drawing data).
  virtual void afterLateUpdate(Engine&) {}
  // After a scene's objects are created (the old scene's objects are gone).
  virtual void sceneActivated(Engine&) {}
};

}  // namespace sl
