/*
 * Builds an AnimatorController from parsed JSON, checking every value and replacing names by
 * indexes on the way. Order matters: fromJson reads the parameters before the layers, and
 * readLayer reads its states before the default state and the transitions, because conditions and
 * transitions look names up in what has already been stored. The first error ends the load with an
 * exception, so a caller never receives a half-built controller. Nested LoadContext steps follow
 * the recursion and give each error its JSON path.
 */
#include "platform/anim/AnimatorController.h"

#include <algorithm>
#include <cmath>

#include "platform/anim/AnimJson.h"

namespace sl {
namespace {

constexpr const char* kAnyStateName = "*";

AnimParameterType parameterType(LoadContext& context, const Json& object) {
  LoadContext::Step step(context, "type");
  auto it = object.find("type");
  if (it == object.end()) context.fail("expected \"int\", \"float\", \"bool\" or \"trigger\", got nothing");
  // Comparing a Json value with a string is simply false for other JSON types, so a number or null
  // falls through to the error at the end.
  if (*it == "int") return AnimParameterType::Int;
  if (*it == "float") return AnimParameterType::Float;
  if (*it == "bool") return AnimParameterType::Bool;
  if (*it == "trigger") return AnimParameterType::Trigger;
  context.expected("\"int\", \"float\", \"bool\" or \"trigger\"", *it);
}

// Without a default the value is 0, which reads as false for a bool and as unset for a trigger.
double parameterDefault(LoadContext& context, const Json& object, AnimParameterType type) {
  auto it = object.find("default");
  if (it == object.end()) return 0.0;
  LoadContext::Step step(context, "default");
  switch (type) {
    case AnimParameterType::Int:
      // Tests how the number was written, not its value: 3 is accepted and 3.0 is refused, because
      // the parser stores it as floating point.
      if (!it->is_number_integer()) context.expected("a whole number", *it);
      return it->get<double>();
    case AnimParameterType::Float:
      if (!it->is_number()) context.expected("a number", *it);
      return it->get<double>();
    case AnimParameterType::Bool:
      if (!it->is_boolean()) context.expected("true or false", *it);
      return it->get<bool>() ? 1.0 : 0.0;
    // Any default on a trigger is an error, even false or 0.
    case AnimParameterType::Trigger: context.fail("a trigger starts unset and takes no default");
  }
  return 0.0;
}

std::vector<AnimParameter> readParameters(LoadContext& context, const Json& document) {
  std::vector<AnimParameter> parameters;
  if (!document.contains("parameters")) return parameters;
  const Json& list = animjson::array(context, document, "parameters");
  // array() closed its own step when it returned, so the key is opened again to cover the errors
  // of the elements.
  LoadContext::Step listStep(context, "parameters");
  for (size_t i = 0; i < list.size(); ++i) {
    LoadContext::Step step(context, i);
    const Json& entry = list[i];
    animjson::checkObject(context, entry, {"name", "type", "default"});
    AnimParameter parameter;
    parameter.name = animjson::name(context, entry, "name");
    // parameterIndex returns the first match, so a second parameter of the same name could never
    // be reached by a condition.
    for (const AnimParameter& earlier : parameters) {
      if (earlier.name == parameter.name) {
        LoadContext::Step nameStep(context, "name");
        context.fail("a second parameter named \"" + parameter.name + "\"");
      }
    }
    parameter.type = parameterType(context, entry);
    parameter.defaultValue = parameterDefault(context, entry, parameter.type);
    // The position in this vector is the index that conditions store, so parameters must keep
    // their order once layers are read.
    parameters.push_back(std::move(parameter));
  }
  return parameters;
}

std::vector<AnimEvent> readEvents(LoadContext& context, const Json& state) {
  std::vector<AnimEvent> events;
  if (!state.contains("events")) return events;
  const Json& list = animjson::array(context, state, "events");
  LoadContext::Step listStep(context, "events");
  for (size_t i = 0; i < list.size(); ++i) {
    LoadContext::Step step(context, i);
    animjson::checkObject(context, list[i], {"time", "call"});
    AnimEvent event;
    // With no fallback the time is required. number() checks only the lower bound, hence the
    // separate test against 1 below.
    event.normalizedTime =
        float(animjson::number(context, list[i], "time", std::nullopt, 0.0, "a normalised time from 0 to 1"));
    if (event.normalizedTime > 1.f) {
      LoadContext::Step timeStep(context, "time");
      context.expected("a normalised time from 0 to 1", list[i]["time"]);
    }
    event.operation = animjson::name(context, list[i], "call");
    // Events stay in file order; they are not sorted by time.
    events.push_back(std::move(event));
  }
  return events;
}

AnimState readState(LoadContext& context, const Json& entry) {
  animjson::checkObject(context, entry, {"name", "length", "loop", "speed", "events"});
  AnimState state;
  state.name = animjson::name(context, entry, "name");
  // A state with this name could not be told apart from the wildcard in a transition's "from".
  if (state.name == kAnyStateName) {
    LoadContext::Step step(context, "name");
    context.fail("\"*\" stands for any state and cannot name one");
  }
  const char* lengthExpected = "a length in seconds above 0";
  state.lengthSeconds = float(animjson::number(context, entry, "length", std::nullopt, 0.0, lengthExpected));
  // number() lets 0 through because its minimum is inclusive. Testing the converted float also
  // refuses a tiny length such as 1e-50, which becomes 0 in single precision.
  if (state.lengthSeconds <= 0.f) {
    LoadContext::Step step(context, "length");
    context.expected(lengthExpected, entry["length"]);
  }
  state.loop = animjson::boolean(context, entry, "loop", false);
  // A speed of 0 is allowed, a negative one is not.
  state.speed = float(animjson::number(context, entry, "speed", 1.0, 0.0, "a speed of 0 or more"));
  state.events = readEvents(context, entry);
  return state;
}

// Resolves a state name to its index in `layer`, whose states must all be stored by now. name()
// has already proved that the key holds a non-empty string, so reading object[key] for the error
// is valid.
int stateReference(LoadContext& context, const Json& object, const char* key, const AnimLayer& layer, bool allowAny) {
  std::string name = animjson::name(context, object, key);
  // The wildcard has to be handled before the lookup: kAnyState is -1, the same value stateIndex
  // returns for an unknown name.
  if (allowAny && name == kAnyStateName) return AnimTransition::kAnyState;
  int index = layer.stateIndex(name);
  if (index < 0) {
    LoadContext::Step step(context, key);
    context.expected(allowAny ? "the name of a state of this layer or \"*\"" : "the name of a state of this layer",
                     object[key]);
  }
  return index;
}

// Reads one test of a parameter. The parameter's type decides which operator keys are valid, so
// the parameter is resolved first, then the operator is picked, then the two are matched. For a
// float parameter, {"greater": 0.5} gives mode Greater with threshold 0.5.
AnimCondition readCondition(LoadContext& context, const Json& entry, const AnimatorController& controller) {
  animjson::checkObject(context, entry, {"parameter", "equals", "notEquals", "greater", "less", "is"});
  AnimCondition condition;
  std::string name = animjson::name(context, entry, "parameter");
  condition.parameter = controller.parameterIndex(name);
  if (condition.parameter < 0) {
    LoadContext::Step step(context, "parameter");
    context.expected("the name of a parameter of this controller", entry["parameter"]);
  }
  AnimParameterType type = controller.parameters()[size_t(condition.parameter)].type;

  struct Operator {
    const char* key;
    AnimConditionMode mode;
  };
  // For "is" the mode only marks which key was found; the bool branch below chooses IsTrue or
  // IsFalse from the value.
  static constexpr Operator kOperators[] = {{"equals", AnimConditionMode::Equals},
                                            {"notEquals", AnimConditionMode::NotEquals},
                                            {"greater", AnimConditionMode::Greater},
                                            {"less", AnimConditionMode::Less},
                                            {"is", AnimConditionMode::IsTrue}};
  const Operator* chosen = nullptr;
  for (const Operator& op : kOperators) {
    if (!entry.contains(op.key)) continue;
    // Two tests in one entry are refused rather than combined; a range takes two conditions, such
    // as greater 1 and less 5, since all conditions of a transition must hold.
    if (chosen) context.fail(std::string("expected one test, got both \"") + chosen->key + "\" and \"" + op.key + "\"");
    chosen = &op;
  }

  if (type == AnimParameterType::Trigger) {
    if (chosen) {
      LoadContext::Step step(context, chosen->key);
      context.fail("a trigger condition takes no test: it holds while \"" + name + "\" is set");
    }
    // The threshold keeps its default of 0, as a trigger has nothing to compare with.
    condition.mode = AnimConditionMode::TriggerSet;
    return condition;
  }
  if (type == AnimParameterType::Bool) {
    if (!chosen || chosen->mode != AnimConditionMode::IsTrue)
      context.fail("expected \"is\": true or false for the bool \"" + name + "\"");
    LoadContext::Step step(context, "is");
    if (!entry["is"].is_boolean()) context.expected("true or false", entry["is"]);
    // "is": false becomes IsFalse, so the expected value is held in the mode and the threshold
    // stays unused.
    condition.mode = entry["is"].get<bool>() ? AnimConditionMode::IsTrue : AnimConditionMode::IsFalse;
    return condition;
  }
  // Only Int and Float get this far. They need exactly one comparison, and "is" is not one.
  if (!chosen || chosen->mode == AnimConditionMode::IsTrue)
    context.fail("expected one of \"equals\", \"notEquals\", \"greater\", \"less\" for \"" + name + "\"");
  LoadContext::Step step(context, chosen->key);
  const Json& value = entry[chosen->key];
  // An Int parameter takes only whole-number thresholds, so 2.0 is refused there, while a Float
  // parameter accepts both 2 and 2.0.
  if (type == AnimParameterType::Int ? !value.is_number_integer() : !value.is_number())
    context.expected(type == AnimParameterType::Int ? "a whole number" : "a number", value);
  condition.mode = chosen->mode;
  condition.threshold = value.get<double>();
  return condition;
}

AnimTransition readTransition(LoadContext& context, const Json& entry, const AnimLayer& layer,
                              const AnimatorController& controller) {
  animjson::checkObject(context, entry, {"from", "to", "conditions", "exitTime", "duration", "offset", "toSelf"});
  AnimTransition transition;
  // Only the source may be "*"; a target has to be one definite state.
  transition.from = stateReference(context, entry, "from", layer, true);
  transition.to = stateReference(context, entry, "to", layer, false);
  // An empty array is accepted here and counts as no conditions, so such a transition still needs
  // an exitTime.
  if (entry.contains("conditions")) {
    const Json& list = animjson::array(context, entry, "conditions");
    LoadContext::Step listStep(context, "conditions");
    for (size_t i = 0; i < list.size(); ++i) {
      LoadContext::Step step(context, i);
      transition.conditions.push_back(readCondition(context, list[i], controller));
    }
  }
  // Read only when present, because 0 is a valid exit time and must stay distinct from none. There
  // is no upper limit, unlike an event's time: a value above 1 is accepted.
  if (entry.contains("exitTime"))
    transition.exitTime =
        float(animjson::number(context, entry, "exitTime", std::nullopt, 0.0, "a normalised time of 0 or more"));
  transition.duration =
      float(animjson::number(context, entry, "duration", 0.0, 0.0, "a normalised duration of 0 or more"));
  transition.offset = float(animjson::number(context, entry, "offset", 0.0, 0.0, "a normalised time of 0 or more"));
  transition.toSelf = animjson::boolean(context, entry, "toSelf", false);
  // The flag is refused on a named source even if that source is also the target.
  if (transition.toSelf && transition.from != AnimTransition::kAnyState) {
    LoadContext::Step step(context, "toSelf");
    context.fail("only a transition from \"*\" takes toSelf");
  }
  // Without either, the transition would fire on every update it is looked at.
  if (transition.conditions.empty() && !transition.exitTime)
    context.fail("expected conditions or an exitTime, got neither");
  return transition;
}

AnimLayer readLayer(LoadContext& context, const Json& entry, const AnimatorController& controller) {
  animjson::checkObject(context, entry, {"name", "weight", "defaultState", "states", "transitions"});
  AnimLayer layer;
  layer.name = animjson::name(context, entry, "name");
  layer.weight = float(animjson::number(context, entry, "weight", 1.0, 0.0, "a weight from 0 to 1"));
  if (layer.weight > 1.f) {
    LoadContext::Step step(context, "weight");
    context.expected("a weight from 0 to 1", entry["weight"]);
  }

  // `controller` is still being built at this point: its parameters are complete, but its layers
  // are not and must not be relied on here.
  const Json& states = animjson::array(context, entry, "states");
  {
    // The braces end the "states" step before the default state and transitions are read;
    // otherwise their errors would be reported under "states".
    LoadContext::Step listStep(context, "states");
    if (states.empty()) context.fail("expected at least one state, got none");
    for (size_t i = 0; i < states.size(); ++i) {
      LoadContext::Step step(context, i);
      AnimState state = readState(context, states[i]);
      // stateIndex searches the states stored so far, so the later of two equal names is the one
      // reported. Names need to be unique only within a layer.
      if (layer.stateIndex(state.name) >= 0) {
        LoadContext::Step nameStep(context, "name");
        context.fail("a second state named \"" + state.name + "\" in this layer");
      }
      layer.states.push_back(std::move(state));
    }
  }
  // When absent, the index stays 0, the first state, which exists because an empty list was
  // refused above.
  if (entry.contains("defaultState")) layer.defaultState = stateReference(context, entry, "defaultState", layer, false);

  if (entry.contains("transitions")) {
    const Json& list = animjson::array(context, entry, "transitions");
    LoadContext::Step listStep(context, "transitions");
    for (size_t i = 0; i < list.size(); ++i) {
      LoadContext::Step step(context, i);
      // Every state is stored by now, so a transition can name any state of the layer regardless
      // of its place in the file.
      layer.transitions.push_back(readTransition(context, list[i], layer, controller));
    }
  }
  return layer;
}

}  // namespace

float AnimState::phase(float normalizedTime) const {
  // A state that does not loop holds its end pose: 1.3 gives 1.
  if (!loop) return std::clamp(normalizedTime, 0.f, 1.f);
  // Subtracting the floor keeps the fraction: 2.25 gives 0.25. Exactly 1 gives 0, so a looping
  // state never reaches 1 at the end of a cycle.
  return normalizedTime - std::floor(normalizedTime);
}

// The match is exact and case-sensitive. The search is linear, and the result stays valid only
// while the order of `states` does.
int AnimLayer::stateIndex(const std::string& stateName) const {
  for (size_t i = 0; i < states.size(); ++i)
    if (states[i].name == stateName) return int(i);
  return -1;
}

AnimatorController AnimatorController::fromJson(const Json& document, const std::string& file,
                                                const std::string& name) {
  LoadContext context(file);
  AnimatorController controller;
  controller.file_ = file;
  // A file path ending in "Soldier.json" gives the name "Soldier" when none is passed.
  controller.name_ = name.empty() ? std::filesystem::path(file).stem().string() : name;
  animjson::checkObject(context, document, {"parameters", "layers"});
  // Must come before the layers, since readCondition looks parameters up in this controller.
  controller.parameters_ = readParameters(context, document);

  const Json& layers = animjson::array(context, document, "layers");
  LoadContext::Step listStep(context, "layers");
  if (layers.empty()) context.fail("expected at least one layer, got none");
  for (size_t i = 0; i < layers.size(); ++i) {
    LoadContext::Step step(context, i);
    controller.layers_.push_back(readLayer(context, layers[i], controller));
  }
  return controller;
}

AnimatorController AnimatorController::load(const std::filesystem::path& file) {
  // No name is passed on, so the controller takes the file's stem.
  return fromJson(animjson::readFile(file), file.string());
}

// Callers must test for -1 before indexing, as readCondition does before its cast to size_t.
int AnimatorController::parameterIndex(const std::string& parameterName) const {
  for (size_t i = 0; i < parameters_.size(); ++i)
    if (parameters_[i].name == parameterName) return int(i);
  return -1;
}

}  // namespace sl
