#pragma once
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "platform/anim/AnimatorController.h"

namespace sl {

// An event a playing state passed during the last update.
struct AnimFiredEvent {
  int layer = 0;
  std::string state;
  std::string operation;
};

// The running side of an AnimatorController: parameter values and, per layer, the current
// state with its normalised time and any cross-fade in progress. Without a controller every
// call does nothing and every getter reads 0, false or an empty name.
class AnimatorStateMachine {
public:
  AnimatorStateMachine() = default;
  explicit AnimatorStateMachine(std::shared_ptr<const AnimatorController> controller);

  // Starts over: parameters at their defaults, every layer in its default state at time 0.
  void setController(std::shared_ptr<const AnimatorController> controller);
  const std::shared_ptr<const AnimatorController>& controller() const { return controller_; }

  // Parameters by name. An unknown name or the wrong type is a content fault: it is logged once
  // per name, the value stays as it was, and getters read 0 or false.
  void setInteger(const std::string& name, int value);
  void setFloat(const std::string& name, float value);
  void setBool(const std::string& name, bool value);
  // A trigger stays set until a transition that tests it fires, or until it is reset.
  void setTrigger(const std::string& name);
  void resetTrigger(const std::string& name);
  int getInteger(const std::string& name) const;
  float getFloat(const std::string& name) const;
  bool getBool(const std::string& name) const;  // bools and triggers
  bool hasParameter(const std::string& name) const;

  // Advances every layer by `deltaSeconds` of game time; then each layer that is not in a
  // cross-fade takes its first transition whose conditions hold (any-state ones first).
  void update(float deltaSeconds);

  // Blends `layer` from what it plays now to `state` over `normalizedDuration` times the length
  // of the state it leaves; 0 switches at once. The target starts at `normalizedOffset`. Without
  // an offset, a cross-fade to the state already playing (or already being faded to) is ignored
  // and any other starts at the state's beginning.
  void crossFade(const std::string& state, float normalizedDuration, int layer = 0,
                 std::optional<float> normalizedOffset = std::nullopt);
  // Switches at once.
  void play(const std::string& state, int layer = 0, float normalizedOffset = 0.f);

  int layerCount() const;
  int layerIndex(const std::string& name) const;  // -1 when absent
  float layerWeight(int layer) const;
  void setLayerWeight(int layer, float weight);  // clamped to [0, 1]

  // What the pose is built from. Normalised time 1 is one length of the state; it keeps counting
  // past 1 (a looping state's integer part counts its loops; see AnimState::phase).
  const std::string& currentStateName(int layer = 0) const;
  float normalizedTime(int layer = 0) const;
  const AnimState* currentState(int layer = 0) const;
  bool isInTransition(int layer = 0) const;
  const std::string& nextStateName(int layer = 0) const;  // empty unless in a cross-fade
  float nextNormalizedTime(int layer = 0) const;
  const AnimState* nextState(int layer = 0) const;
  float transitionProgress(int layer = 0) const;  // the next state's share, 0 to 1; 0 outside a fade

  // Events passed during the last update, in the order they were passed.
  const std::vector<AnimFiredEvent>& firedEvents() const { return firedEvents_; }

private:
  struct Playback {
    int state = -1;
    float time = 0.f;
    bool fresh = true;  // not advanced yet: a mark at its start time still counts as passed
  };
  struct LayerRun {
    Playback current;
    Playback next;
    bool fading = false;
    float fadeSeconds = 0.f;
    float fadeElapsed = 0.f;
    float weight = 1.f;
  };

  const AnimLayer* layerDefinition(int layer) const;  // warns once when out of range
  // The parameter's index, or -1 (logged once) when it is missing or of another type.
  int parameterFor(const std::string& name, AnimParameterType type, const char* wanted,
                   bool triggerAsBool = false) const;
  void warnOnce(const std::string& key, const std::string& text) const;
  void advance(int layer, Playback& playback, float deltaSeconds);
  bool conditionsHold(const AnimTransition& transition) const;
  bool tryTransitions(int layer, float timeBefore, bool wasFresh);
  void startTransition(int layer, int target, float normalizedDuration, float normalizedOffset);

  std::shared_ptr<const AnimatorController> controller_;
  std::vector<double> values_;
  std::vector<LayerRun> layers_;
  std::vector<AnimFiredEvent> firedEvents_;
  mutable std::set<std::string> warned_;
};

}  // namespace sl
