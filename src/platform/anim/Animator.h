#pragma once
#include <memory>
#include <optional>
#include <set>
#include <string>

#include "platform/anim/AnimatorStateMachine.h"
#include "platform/engine/Component.h"
#include "platform/engine/Reflect.h"

namespace sl {

// Scene files name the controller asset ("controller": "Soldier"); setting the field binds a
// fresh state machine to it at once, before any step of the component runs.
template <>
struct FieldCodec<AnimatorStateMachine> {
  static void read(const Json& j, AnimatorStateMachine& v, LoadContext& c);
  static Json write(const AnimatorStateMachine& v);
};

// The animation controller of a character or weapon model. Game code drives it through named
// parameters and cross-fades; the renderer poses the model from each layer's current state name
// and normalised time. AnimationService advances it once a frame by the scaled delta time ×
// `speed`; it keeps its state while disabled. A state's events call the named operation (taking
// no argument) on the enabled components of this object, or of the nearest parent that has one.
class Animator : public Component {
public:
  static void reflect(Reflect<Animator>& r) {
    r.field("controller", &Animator::machine_).field("speed", &Animator::speed);
  }

  float speed = 1.f;

  // Binds a fresh state machine: parameters at their defaults, layers in their default states.
  void setController(std::shared_ptr<const AnimatorController> controller) {
    machine_.setController(std::move(controller));
  }
  const std::shared_ptr<const AnimatorController>& controller() const { return machine_.controller(); }
  // Everything else the state machine offers (fired events, parameter checks).
  const AnimatorStateMachine& stateMachine() const { return machine_; }

  void setInteger(const std::string& name, int value) { machine_.setInteger(name, value); }
  void setFloat(const std::string& name, float value) { machine_.setFloat(name, value); }
  void setBool(const std::string& name, bool value) { machine_.setBool(name, value); }
  void setTrigger(const std::string& name) { machine_.setTrigger(name); }
  void resetTrigger(const std::string& name) { machine_.resetTrigger(name); }
  int getInteger(const std::string& name) const { return machine_.getInteger(name); }
  float getFloat(const std::string& name) const { return machine_.getFloat(name); }
  bool getBool(const std::string& name) const { return machine_.getBool(name); }

  // See AnimatorStateMachine::crossFade: the duration is normalised to the length of the state
  // being left; the target starts at `normalizedOffset` ("from the state's start" is 0).
  void crossFade(const std::string& state, float normalizedDuration, int layer = 0,
                 std::optional<float> normalizedOffset = std::nullopt) {
    machine_.crossFade(state, normalizedDuration, layer, normalizedOffset);
  }
  void play(const std::string& state, int layer = 0, float normalizedOffset = 0.f) {
    machine_.play(state, layer, normalizedOffset);
  }

  int layerCount() const { return machine_.layerCount(); }
  int layerIndex(const std::string& name) const { return machine_.layerIndex(name); }
  float layerWeight(int layer) const { return machine_.layerWeight(layer); }
  void setLayerWeight(int layer, float weight) { machine_.setLayerWeight(layer, weight); }

  const std::string& currentStateName(int layer = 0) const { return machine_.currentStateName(layer); }
  float normalizedTime(int layer = 0) const { return machine_.normalizedTime(layer); }
  const AnimState* currentState(int layer = 0) const { return machine_.currentState(layer); }
  bool isInTransition(int layer = 0) const { return machine_.isInTransition(layer); }
  const std::string& nextStateName(int layer = 0) const { return machine_.nextStateName(layer); }
  float nextNormalizedTime(int layer = 0) const { return machine_.nextNormalizedTime(layer); }
  const AnimState* nextState(int layer = 0) const { return machine_.nextState(layer); }
  float transitionProgress(int layer = 0) const { return machine_.transitionProgress(layer); }

  void onEnable() override;
  void onDisable() override;

  // One frame of `deltaSeconds` scaled seconds; called by AnimationService.
  void advance(float deltaSeconds);

private:
  void callEvent(const AnimFiredEvent& event);

  AnimatorStateMachine machine_;
  std::set<std::string> warnedEvents_;
};

}  // namespace sl
