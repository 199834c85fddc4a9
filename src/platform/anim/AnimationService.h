#pragma once
#include <vector>

#include "platform/engine/EngineService.h"
#include "platform/engine/Ref.h"

namespace sl {

class Animator;
class ClipPlayer;

// Advances every enabled Animator and ClipPlayer once a frame by the scaled delta time, after
// the game's per-frame steps, routines and delayed calls (so parameters set there count this
// frame) and before the late steps that read poses. Order is enable order, so runs repeat.
class AnimationService : public EngineService {
public:
  static constexpr ServicePhase phase = ServicePhase::Animation;

  explicit AnimationService(Engine&) {}

  void add(Animator* animator);
  void remove(Animator* animator);
  void add(ClipPlayer* player);
  void remove(ClipPlayer* player);

  void afterUpdate(Engine& engine) override;

private:
  std::vector<Ref<Animator>> animators_;
  std::vector<Ref<ClipPlayer>> players_;
};

}  // namespace sl
