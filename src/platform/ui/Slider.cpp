/*
 * Holds a slider's value and tells bound calls, then code listeners, when it changes. Each way of
 * setting the value passes through constrain, and reading does too, because the range fields are
 * public and may change after a value was stored.
 */
#include "platform/ui/Slider.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/Log.h"

namespace sl {

void Slider::reflect(Reflect<Slider>& r) {
  reflectSelectable(r);
  r.field("minValue", &Slider::minValue)
      .field("maxValue", &Slider::maxValue)
      .field("wholeNumbers", &Slider::wholeNumbers)
      .field("value", &Slider::value_)
      .field("backgroundColor", &Slider::backgroundColor)
      .field("fillColor", &Slider::fillColor)
      .field("onValueChanged", &Slider::boundOnValueChanged)
      .op("SetValue", &Slider::SetValue);
}

float Slider::constrain(float value) const {
  float low = std::min(minValue, maxValue);
  float high = std::max(minValue, maxValue);
  // std::clamp would let NaN through, and NaN never equals itself, so each set would count as a
  // change.
  if (std::isnan(value)) value = low;
  if (wholeNumbers) {
    // Keep to whole numbers inside the range when there are any (0.2 to 0.8 has none).
    const float wholeLow = std::ceil(low), wholeHigh = std::floor(high);
    if (wholeLow <= wholeHigh) {
      low = wholeLow;
      high = wholeHigh;
    }
    // Rounding can leave the range, so the clamp comes after: in 0.5 to 3.5, 3.5 rounds to 4 and
    // ends at 3.
    value = std::round(value);
  }
  return std::clamp(value, low, high);
}

void Slider::setValue(float value) {
  const float next = constrain(value);
  // Compares with the constrained value: if 8 was stored and the range shrank to 0 to 5, setting 9
  // stores 5 without notifying.
  if (next == this->value()) {
    value_ = next;
    return;
  }
  value_ = next;
  // A bound call may destroy the slider; destruction is deferred, so the copy stays valid.
  const std::vector<ValueBoundCall> calls = boundOnValueChanged;
  for (const ValueBoundCall& call : calls) call.invoke(name(), next);
  onValueChanged.invoke(next);
}

float Slider::normalizedValue() const {
  const float span = maxValue - minValue;
  // Avoids dividing by zero.
  if (span == 0.f) return 0.f;
  return std::clamp((value() - minValue) / span, 0.f, 1.f);
}

void Slider::setNormalizedValue(float fraction) {
  setValue(minValue + (maxValue - minValue) * std::clamp(fraction, 0.f, 1.f));
}

void Slider::onCreate() {
  value_ = constrain(value_);
  for (const ValueBoundCall& call : boundOnValueChanged)
    if (!call.targetHasComponent())
      Log::warning(name() + ": onValueChanged target \"" + (call.target ? call.target->name() : "(gone)") +
                   "\" has no " + call.type->name);
}

}  // namespace sl
