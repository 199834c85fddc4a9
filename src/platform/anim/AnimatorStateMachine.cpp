/*
 * Steps every layer of a shared controller through its states. Parameter values and layer runs sit
 * in vectors with the same order as the controller's lists, so one index serves both. Each update
 * advances the playing states and collects the events they pass, then either moves a running fade
 * along or looks for a transition. Transitions, crossFade and play all end in startTransition, the
 * one place where a fade or an immediate switch begins. Name and layer lookups log a fault once
 * and make the call a no-op.
 */
#include "platform/anim/AnimatorStateMachine.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/Log.h"

namespace sl {
namespace {

// The name getters return references, so the empty result needs an object that outlives the call.
const std::string kNoName;

const char* typeName(AnimParameterType type) {
  switch (type) {
    case AnimParameterType::Int: return "an int";
    case AnimParameterType::Float: return "a float";
    case AnimParameterType::Bool: return "a bool";
    case AnimParameterType::Trigger: return "a trigger";
  }
  return "";
}

// True when playback from `from` to `to` reached `mark`; a looping state passes it once per
// loop. `inclusive` counts a mark lying exactly at `from`.
bool passes(float from, float to, float mark, bool loop, bool inclusive) {
  // Times count on past 1 while the mark stays put, so later loops are found by comparing whole
  // loops since the mark. From 0.9 to 1.3 with mark 0.2, floor(1.1) = 1 exceeds floor(0.7) = 0, so
  // it passed; stopping at 1.1 gives floor(0.9) = 0 and it did not. A step spanning several loops
  // still yields a single true.
  if (to < mark) return false;
  if (inclusive ? from <= mark : from < mark) return true;
  return loop && std::floor(to - mark) > std::floor(from - mark);
}

}  // namespace

AnimatorStateMachine::AnimatorStateMachine(std::shared_ptr<const AnimatorController> controller) {
  setController(std::move(controller));
}

// Runs start with fresh set, so an event at time 0 can fire in the first update. Clearing warned_
// lets the new controller's faults be logged even where their keys match old ones.
void AnimatorStateMachine::setController(std::shared_ptr<const AnimatorController> controller) {
  controller_ = std::move(controller);
  values_.clear();
  layers_.clear();
  firedEvents_.clear();
  warned_.clear();
  if (!controller_) return;
  for (const AnimParameter& parameter : controller_->parameters()) values_.push_back(parameter.defaultValue);
  for (const AnimLayer& layer : controller_->layers()) {
    LayerRun run;
    run.current.state = layer.defaultState;
    run.weight = layer.weight;
    layers_.push_back(run);
  }
}

// Reads controller_ for the file name, so callers must have ruled out a null controller first. The
// set is mutable because const getters warn too.
void AnimatorStateMachine::warnOnce(const std::string& key, const std::string& text) const {
  // Game code sets parameters every frame; one line per fault is enough to find it.
  if (!warned_.insert(key).second) return;
  Log::warning("animation controller " + controller_->file() + ": " + text);
}

int AnimatorStateMachine::parameterFor(const std::string& name, AnimParameterType type, const char* wanted,
                                       bool triggerAsBool) const {
  if (!controller_) return -1;
  int index = controller_->parameterIndex(name);
  if (index < 0) {
    // Shares its key with the wrong-type warning below, so one name gives one line whichever fault
    // comes first.
    warnOnce("parameter " + name, "no parameter \"" + name + "\"");
    return -1;
  }
  AnimParameterType actual = controller_->parameters()[size_t(index)].type;
  if (actual != type && !(triggerAsBool && actual == AnimParameterType::Trigger)) {
    warnOnce("parameter " + name, "parameter \"" + name + "\" is " + typeName(actual) + ", used as " + wanted);
    return -1;
  }
  return index;
}

// All parameter types share one vector of doubles, which holds any 32-bit int or float exactly;
// bools and triggers are stored as 0 or 1.
void AnimatorStateMachine::setInteger(const std::string& name, int value) {
  int index = parameterFor(name, AnimParameterType::Int, "an int");
  if (index >= 0) values_[size_t(index)] = value;
}

void AnimatorStateMachine::setFloat(const std::string& name, float value) {
  int index = parameterFor(name, AnimParameterType::Float, "a float");
  if (index >= 0) values_[size_t(index)] = value;
}

void AnimatorStateMachine::setBool(const std::string& name, bool value) {
  int index = parameterFor(name, AnimParameterType::Bool, "a bool");
  if (index >= 0) values_[size_t(index)] = value ? 1.0 : 0.0;
}

void AnimatorStateMachine::setTrigger(const std::string& name) {
  int index = parameterFor(name, AnimParameterType::Trigger, "a trigger");
  if (index >= 0) values_[size_t(index)] = 1.0;
}

void AnimatorStateMachine::resetTrigger(const std::string& name) {
  int index = parameterFor(name, AnimParameterType::Trigger, "a trigger");
  if (index >= 0) values_[size_t(index)] = 0.0;
}

int AnimatorStateMachine::getInteger(const std::string& name) const {
  int index = parameterFor(name, AnimParameterType::Int, "an int");
  return index >= 0 ? int(values_[size_t(index)]) : 0;
}

float AnimatorStateMachine::getFloat(const std::string& name) const {
  int index = parameterFor(name, AnimParameterType::Float, "a float");
  return index >= 0 ? float(values_[size_t(index)]) : 0.f;
}

bool AnimatorStateMachine::getBool(const std::string& name) const {
  // The last argument lets a trigger be read as a bool; reading it does not clear it.
  int index = parameterFor(name, AnimParameterType::Bool, "a bool", true);
  return index >= 0 && values_[size_t(index)] != 0.0;
}

bool AnimatorStateMachine::hasParameter(const std::string& name) const {
  return controller_ && controller_->parameterIndex(name) >= 0;
}

void AnimatorStateMachine::update(float deltaSeconds) {
  // Events last for one update only, so they must be read before the next call.
  firedEvents_.clear();
  for (size_t i = 0; i < layers_.size(); ++i) {
    int layer = int(i);
    LayerRun& run = layers_[i];
    // Taken before advance, which moves the time and clears fresh; tryTransitions needs the same
    // interval to judge exit times.
    float timeBefore = run.current.time;
    bool wasFresh = run.current.fresh;
    advance(layer, run.current, deltaSeconds);
    // During a fade both states run on and may fire events, the outgoing one first. Transitions
    // are not tested, not even in the update that ends the fade.
    if (run.fading) {
      advance(layer, run.next, deltaSeconds);
      run.fadeElapsed += deltaSeconds;
      if (run.fadeElapsed >= run.fadeSeconds) {
        // The incoming playback moves over whole, so its time carries on without a jump.
        run.current = run.next;
        run.next = Playback{};
        run.fading = false;
      }
      continue;
    }
    tryTransitions(layer, timeBefore, wasFresh);
  }
}

void AnimatorStateMachine::advance(int layer, Playback& playback, float deltaSeconds) {
  const AnimState& state = controller_->layers()[size_t(layer)].states[size_t(playback.state)];
  float before = playback.time;
  // Converts seconds to state lengths: 0.1 s at speed 2 in a 4 s state adds 0.05.
  playback.time += deltaSeconds * state.speed / state.lengthSeconds;
  // A layer switched off contributes no pose, so its clips' events stay silent too.
  if (layers_[size_t(layer)].weight > 0.f) {
    for (const AnimEvent& event : state.events)
      if (passes(before, playback.time, event.normalizedTime, state.loop, playback.fresh))
        firedEvents_.push_back({layer, state.name, event.operation});
  }
  // Cleared even when the layer's weight is 0, so an event at the start mark is dropped then, not
  // held back until the weight rises.
  playback.fresh = false;
}

// Conditions are joined by "and", and an empty list holds. Triggers are only read here;
// tryTransitions clears them once a transition is taken.
bool AnimatorStateMachine::conditionsHold(const AnimTransition& transition) const {
  for (const AnimCondition& condition : transition.conditions) {
    double value = values_[size_t(condition.parameter)];
    bool holds = false;
    switch (condition.mode) {
      case AnimConditionMode::Equals: holds = value == condition.threshold; break;
      case AnimConditionMode::NotEquals: holds = value != condition.threshold; break;
      case AnimConditionMode::Greater: holds = value > condition.threshold; break;
      case AnimConditionMode::Less: holds = value < condition.threshold; break;
      case AnimConditionMode::IsTrue:
      case AnimConditionMode::TriggerSet: holds = value != 0.0; break;
      case AnimConditionMode::IsFalse: holds = value == 0.0; break;
    }
    if (!holds) return false;
  }
  return true;
}

bool AnimatorStateMachine::tryTransitions(int layer, float timeBefore, bool wasFresh) {
  const AnimLayer& definition = controller_->layers()[size_t(layer)];
  const Playback& current = layers_[size_t(layer)].current;
  const AnimState& state = definition.states[size_t(current.state)];
  // Walks the same list twice, any-state transitions first; within a pass the controller's order
  // decides.
  for (bool anyState : {true, false}) {
    for (const AnimTransition& transition : definition.transitions) {
      if ((transition.from == AnimTransition::kAnyState) != anyState) continue;
      if (!anyState && transition.from != current.state) continue;
      // Without this, an any-state transition whose condition stays true could restart its own
      // target again and again.
      if (anyState && transition.to == current.state && !transition.toSelf) continue;
      if (transition.exitTime) {
        // A looping state offers its exit once per loop; a finished one-shot keeps offering it.
        bool reached = state.loop ? passes(timeBefore, current.time, *transition.exitTime, true, wasFresh)
                                  : current.time >= *transition.exitTime;
        if (!reached) continue;
      }
      // For a looping state the exit is offered only in the update that crosses it, so if the
      // conditions fail now, the transition waits for the next loop.
      if (!conditionsHold(transition)) continue;
      // Triggers are used up only after the exit time and all conditions have passed, so a failed
      // attempt leaves them set. Values are shared between layers: a later layer testing the same
      // trigger in this update already finds it cleared.
      for (const AnimCondition& condition : transition.conditions)
        if (condition.mode == AnimConditionMode::TriggerSet) values_[size_t(condition.parameter)] = 0.0;
      startTransition(layer, transition.to, transition.duration, transition.offset);
      return true;
    }
  }
  return false;
}

void AnimatorStateMachine::startTransition(int layer, int target, float normalizedDuration, float normalizedOffset) {
  LayerRun& run = layers_[size_t(layer)];
  // Interrupting a fade starts the new one from whichever state dominates the pose now.
  if (run.fading && run.fadeElapsed >= 0.5f * run.fadeSeconds) run.current = run.next;
  // Read after the possible swap above, so the duration is measured against the state that
  // remains. A 0.4 s fade interrupted at 0.3 s leaves the incoming state; at 0.1 s the outgoing
  // one stays and the incoming one is dropped.
  const AnimState& source = controller_->layers()[size_t(layer)].states[size_t(run.current.state)];
  // A duration of 0.25 out of a 2 s state gives a fade of 0.5 s.
  float seconds = normalizedDuration * source.lengthSeconds;
  Playback next{target, normalizedOffset, true};
  // Fading implies fadeSeconds above 0, which transitionProgress relies on when it divides.
  run.fading = seconds > 0.f;
  if (run.fading) {
    run.next = next;
    run.fadeSeconds = seconds;
    run.fadeElapsed = 0.f;
  } else {
    run.current = next;
    run.next = Playback{};
  }
}

void AnimatorStateMachine::crossFade(const std::string& state, float normalizedDuration, int layer,
                                     std::optional<float> normalizedOffset) {
  const AnimLayer* definition = layerDefinition(layer);
  if (!definition) return;
  int target = definition->stateIndex(state);
  if (target < 0) {
    // The layer is part of the key, so a state missing from two layers is reported for each.
    warnOnce("state " + std::to_string(layer) + " " + state,
             "no state \"" + state + "\" in layer " + std::to_string(layer) + " (\"" + definition->name + "\")");
    return;
  }
  const LayerRun& run = layers_[size_t(layer)];
  // Lets game code repeat the same request every frame without restarting the state. During a fade
  // the incoming state is compared, so asking for the outgoing one does start a new fade.
  if (!normalizedOffset && (run.fading ? run.next.state : run.current.state) == target) return;
  startTransition(layer, target, std::max(normalizedDuration, 0.f), std::max(normalizedOffset.value_or(0.f), 0.f));
}

void AnimatorStateMachine::play(const std::string& state, int layer, float normalizedOffset) {
  // The offset passed here is always a set optional, so play restarts a state that is already
  // playing.
  crossFade(state, 0.f, layer, normalizedOffset);
}

int AnimatorStateMachine::layerCount() const { return int(layers_.size()); }

int AnimatorStateMachine::layerIndex(const std::string& name) const {
  for (int i = 0; i < layerCount(); ++i)
    if (controller_->layers()[size_t(i)].name == name) return i;
  return -1;
}

// Checks the layer index for the calls that take one from outside. A null controller returns
// quietly, as warnOnce could not name its file.
const AnimLayer* AnimatorStateMachine::layerDefinition(int layer) const {
  if (!controller_) return nullptr;
  if (layer < 0 || layer >= layerCount()) {
    warnOnce("layer " + std::to_string(layer),
             "no layer " + std::to_string(layer) + " (it has " + std::to_string(layerCount()) + ")");
    return nullptr;
  }
  return &controller_->layers()[size_t(layer)];
}

float AnimatorStateMachine::layerWeight(int layer) const {
  return layerDefinition(layer) ? layers_[size_t(layer)].weight : 0.f;
}

void AnimatorStateMachine::setLayerWeight(int layer, float weight) {
  if (layerDefinition(layer)) layers_[size_t(layer)].weight = std::clamp(weight, 0.f, 1.f);
}

const AnimState* AnimatorStateMachine::currentState(int layer) const {
  const AnimLayer* definition = layerDefinition(layer);
  return definition ? &definition->states[size_t(layers_[size_t(layer)].current.state)] : nullptr;
}

const AnimState* AnimatorStateMachine::nextState(int layer) const {
  const AnimLayer* definition = layerDefinition(layer);
  // Outside a fade next.state is -1 and must not be used as an index. The other getters for the
  // incoming state go through this check.
  if (!definition || !layers_[size_t(layer)].fading) return nullptr;
  return &definition->states[size_t(layers_[size_t(layer)].next.state)];
}

const std::string& AnimatorStateMachine::currentStateName(int layer) const {
  const AnimState* state = currentState(layer);
  return state ? state->name : kNoName;
}

float AnimatorStateMachine::normalizedTime(int layer) const {
  return layerDefinition(layer) ? layers_[size_t(layer)].current.time : 0.f;
}

bool AnimatorStateMachine::isInTransition(int layer) const { return nextState(layer) != nullptr; }

const std::string& AnimatorStateMachine::nextStateName(int layer) const {
  const AnimState* state = nextState(layer);
  return state ? state->name : kNoName;
}

float AnimatorStateMachine::nextNormalizedTime(int layer) const {
  return nextState(layer) ? layers_[size_t(layer)].next.time : 0.f;
}

float AnimatorStateMachine::transitionProgress(int layer) const {
  if (!nextState(layer)) return 0.f;
  const LayerRun& run = layers_[size_t(layer)];
  // With 0.1 s elapsed of a 0.4 s fade the incoming state's share is 0.25.
  return std::clamp(run.fadeElapsed / run.fadeSeconds, 0.f, 1.f);
}

}  // namespace sl
