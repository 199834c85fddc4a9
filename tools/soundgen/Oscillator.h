#pragma once

namespace sl::soundgen {

// Band-limited (poly-BLEP) saw and square, so high notes do not alias into whistles.
class Oscillator {
public:
  enum class Shape { Sine, Saw, Square };

  Oscillator(Shape shape, float sampleRate, float phase = 0.f)
      : shape_(shape), sampleRate_(sampleRate), phase_(phase) {}

  // One sample at frequency (Hz), advancing the phase; the frequency may change every sample.
  float next(float frequency);

private:
  Shape shape_;
  float sampleRate_;
  float phase_;
};

}  // namespace sl::soundgen
