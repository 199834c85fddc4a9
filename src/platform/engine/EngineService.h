#pragma once
#include <string>

namespace sl {

class Engine;

// A service's fixed place in the frame: at each of the frame's points below, services run in
// this order, never in the order they were first used. The game's components run between
// the UI's phases and physics, so physics, navigation and animation see what they did, and the
// camera follows in the late steps before audio hears from where it ended up.
// Autoplay, a built-in player, goes first: what it presses and moves is applied with the
// devices' changes of the same frame. A replay plays back, and a recorder records, at the
// edges of each step, before and after everything else. The last ones only hold what the
// game keeps for the run and take no part in the frame.
enum class ServicePhase {
  Playback,
  Recording,
  LevelRuns,
  Autoplay,
  Input,
  Pointer,
  UiKeys,
  Physics,
  Navigation,
  Positions,
  Animation,
  Audio,
  Render,
  DebugView,
  RunState,
  Hooks,
  ReplayRequests,
  Viewer,
  FreeCamera
};

// A per-engine subsystem (physics world, navigation crowd, audio backend, input state, renderer)
// that the frame calls at fixed points. Made on first use by Engine::service<T>(); each class
// declares its phase, one per class:
//   static constexpr ServicePhase phase = ServicePhase::Physics;
class EngineService {
public:
  virtual ~EngineService() = default;
  // At the very start of a step, before its clocks advance: where the changes that arrived
  // between steps (input, console commands) belong.
  virtual void beforeStep(Engine&) {}
  // At the very end of a step, after deferred destroys and scene loads: the step's outcome.
  virtual void afterStep(Engine&) {}
  // Before any component's step of the frame (input edges, the UI's pointer and keys).
  virtual void beforeUpdate(Engine&) {}
  // After onUpdate, routines and delayed calls, before onLateUpdate (physics steps, navigation
  // agents, animation).
  virtual void afterUpdate(Engine&) {}
  // After onLateUpdate (audio listener, debug views, drawing data).
  virtual void afterLateUpdate(Engine&) {}
  // After a scene's objects are created (the old scene's objects are gone).
  virtual void sceneActivated(Engine&) {}
  // Just before a scene named `name` replaces the running one, while the old one still stands.
  virtual void sceneActivating(Engine&, const std::string& /*name*/) {}
};

}  // namespace sl
