#pragma once
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace sl {

enum class AnimParameterType { Int, Float, Bool, Trigger };

// Every parameter value is held as a double: integers stay exact, bools and triggers read 0 or 1.
struct AnimParameter {
  std::string name;
  AnimParameterType type = AnimParameterType::Int;
  double defaultValue = 0.0;
};

enum class AnimConditionMode { Equals, NotEquals, Greater, Less, IsTrue, IsFalse, TriggerSet };

struct AnimCondition {
  int parameter = 0;  // index into the controller's parameters
  AnimConditionMode mode = AnimConditionMode::Equals;
  double threshold = 0.0;
};

// A named operation called on the animated object when its state's clip passes `normalizedTime`.
struct AnimEvent {
  float normalizedTime = 0.f;  // [0, 1]
  std::string operation;
};

struct AnimState {
  std::string name;
  float lengthSeconds = 1.f;  // > 0
  bool loop = false;
  float speed = 1.f;  // >= 0; multiplies the clip's playback rate
  std::vector<AnimEvent> events;

  // Where in the clip a normalised time falls, 0 to 1: wraps when looping, holds at 1 otherwise.
  float phase(float normalizedTime) const;
};

struct AnimTransition {
  static constexpr int kAnyState = -1;

  int from = kAnyState;  // state index, or kAnyState
  int to = 0;
  std::vector<AnimCondition> conditions;  // all must hold
  std::optional<float> exitTime;          // normalised time of `from` the transition waits for
  float duration = 0.f;                   // normalised to the source state's length
  float offset = 0.f;                     // normalised time at which the target starts
  bool toSelf = false;                    // an any-state transition may restart its own target
};

struct AnimLayer {
  std::string name;
  float weight = 1.f;
  int defaultState = 0;
  std::vector<AnimState> states;
  // Any-state transitions are tried before those of the current state; each group in file order.
  std::vector<AnimTransition> transitions;

  int stateIndex(const std::string& stateName) const;  // -1 when absent
};

// The designer's description of an animation controller: parameters and layers of state
// machines. Immutable once loaded; every animator using it shares one instance.
//
// File format (content/animators/NAME.json); unknown keys are errors:
//   "parameters": [{"name", "type": "int"|"float"|"bool"|"trigger", "default"}]
//   "layers": [{"name", "weight" (1), "defaultState" (the first),
//     "states": [{"name", "length" (seconds), "loop" (false), "speed" (1),
//                 "events": [{"time" (normalised), "call" (operation name)}]}],
//     "transitions": [{"from" (a state, or "*" for any state), "to",
//       "conditions": [{"parameter", one of "equals"|"notEquals"|"greater"|"less": number,
//                       or "is": true|false for a bool, or nothing for a trigger}],
//       "exitTime", "duration" (0), "offset" (0), "toSelf" (false; "*" only)}]}]
class AnimatorController {
public:
  // `file` names the source in error messages; `name` is the asset name (the file's stem when
  // empty). Throws ContentError naming file, JSON path and what was expected.
  static AnimatorController fromJson(const nlohmann::json& document, const std::string& file,
                                     const std::string& name = {});
  static AnimatorController load(const std::filesystem::path& file);

  const std::string& name() const { return name_; }  // e.g. "Soldier"
  const std::string& file() const { return file_; }
  const std::vector<AnimParameter>& parameters() const { return parameters_; }
  const std::vector<AnimLayer>& layers() const { return layers_; }
  int parameterIndex(const std::string& parameterName) const;  // -1 when absent

private:
  std::string name_;
  std::string file_;
  std::vector<AnimParameter> parameters_;
  std::vector<AnimLayer> layers_;
};

}  // namespace sl
