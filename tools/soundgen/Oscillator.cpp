/*
 * Produces one sample per call from a phase kept in [0, 1), correcting the jumps of the saw and
 * square so that they alias less.
 */
#include "Oscillator.h"

#include <cmath>
#include <numbers>

namespace sl::soundgen {
namespace {

// Smooths the step of a discontinuity that falls within one sample of phase t.
float polyBlep(float t, float dt) {
  // At t = 0 this gives -1, which lifts the saw from -1 to 0, the middle of its jump.
  if (t < dt) {
    t /= dt;
    return t + t - t * t - 1.f;
  }
  if (t > 1.f - dt) {
    t = (t - 1.f) / dt;
    return t * t + t + t + 1.f;
  }
  return 0.f;
}

}  // namespace

float Oscillator::next(float frequency) {
  float dt = frequency / sampleRate_;
  float value = 0.f;
  switch (shape_) {
    case Shape::Sine: value = std::sin(2.f * std::numbers::pi_v<float> * phase_); break;
    case Shape::Saw: value = 2.f * phase_ - 1.f - polyBlep(phase_, dt); break;
    case Shape::Square: {
      value = phase_ < 0.5f ? 1.f : -1.f;
      value += polyBlep(phase_, dt);
      // Half a cycle's shift moves the falling edge from phase 0.5 to 0, where polyBlep expects
      // it.
      float shifted = phase_ + 0.5f;
      value -= polyBlep(shifted - std::floor(shifted), dt);
      break;
    }
  }
  phase_ += dt;
  phase_ -= std::floor(phase_);
  return value;
}

}  // namespace sl::soundgen
