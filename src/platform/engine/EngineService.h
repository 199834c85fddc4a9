#pragma once

namespace sl {

class Engine;

// The fixed places of a frame where services work, in the order Engine::step runs them: the
// devices' changes, then what the UI makes of the pointer and of keys such as back. The
// components' per-frame steps, routines and delayed calls run between UiKeys and Physics, so
// physics, navigation and animation see what they did; the components' late steps (where
// cameras follow what moved) run between Animation and Audio, so the listener hears from where
// the camera ended up. The window loop draws after the step, in the Render phase.
enum class ServicePhase { Input, Pointer, UiKeys, Physics, Navigation, Animation, Audio, Render };

// A per-engine subsystem (physics world, navigation crowd, audio backend, input state, renderer).
// Made on first use by Engine::service<T>(); each class declares its one phase,
//   static constexpr ServicePhase phase = ServicePhase::Physics;
// and no two services share one, so the order never depends on which was used first.
class EngineService {
public:
  virtual ~EngineService() = default;
  // Once a frame, at the class's phase.
  virtual void runPhase(Engine&) {}
  // After a scene's objects are created (the old scene's objects are gone).
  virtual void sceneActivated(Engine&) {}
};

}  // namespace sl
