#pragma once
#include <vector>

#include "platform/ui/BoundCall.h"
#include "platform/ui/Selectable.h"
#include "platform/ui/UiEvent.h"

namespace sl {

// A horizontal slider: a track filled from the left up to the value, with a handle. Dragged with
// the pointer or a finger, or set from code and the console.
class Slider : public Selectable {
public:
  static void reflect(Reflect<Slider>& r);

  float minValue = 0.f;
  float maxValue = 1.f;
  // Values snap to whole numbers inside the range.
  bool wholeNumbers = false;
  // The track's and the fill's colours; the handle uses the fill colour, lightened.
  glm::vec4 backgroundColor{0.25f, 0.25f, 0.25f, 1.f};
  glm::vec4 fillColor{0.85f, 0.85f, 0.85f, 1.f};

  // Listeners added in code; they receive the new value.
  UiEvent<float> onValueChanged;
  // Operations bound in content files as "onValueChanged": [bound calls]. One that takes a
  // number and has no "arg" receives the new value.
  std::vector<ValueBoundCall> boundOnValueChanged;

  // Always inside the current range (and whole when asked), even after the range changed.
  float value() const { return constrain(value_); }
  // Clamps and rounds; the listeners run only when the value changes.
  void setValue(float value);
  void setValueWithoutNotify(float value) { value_ = constrain(value); }
  // 0 at minValue, 1 at maxValue.
  float normalizedValue() const;
  void setNormalizedValue(float fraction);

  // The value within the range, snapped to a whole number when asked. A reversed range
  // (maxValue below minValue) still clamps between the two ends.
  float constrain(float value) const;

  void onCreate() override;

private:
  // The op table's setter for bound calls and the console.
  void SetValue(float value) { setValue(value); }

  float value_ = 0.f;
};

}  // namespace sl
