#pragma once

namespace sl::soundgen {

// Second-order filter after the well-known audio-EQ cookbook formulas; coefficients can be
// changed between samples for sweeps without resetting the state.
class Biquad {
public:
  enum class Kind { LowPass, HighPass, BandPass };

  Biquad() = default;
  Biquad(Kind kind, float frequency, float q, float sampleRate) { set(kind, frequency, q, sampleRate); }

  // frequency in Hz (clamped below Nyquist); q > 0. The band-pass has 0 dB gain at its peak.
  void set(Kind kind, float frequency, float q, float sampleRate);
  float process(float x);

private:
  float b0_ = 1.f, b1_ = 0.f, b2_ = 0.f, a1_ = 0.f, a2_ = 0.f;
  float x1_ = 0.f, x2_ = 0.f, y1_ = 0.f, y2_ = 0.f;
};

}  // namespace sl::soundgen
