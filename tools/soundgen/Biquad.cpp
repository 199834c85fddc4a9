/*
 * Turns a filter kind, frequency and q into normalised second-order coefficients, then filters one
 * sample per call from the last two inputs and outputs. Setting touches only the coefficients, so
 * a sweep keeps its history.
 */
#include "Biquad.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace sl::soundgen {

void Biquad::set(Kind kind, float frequency, float q, float sampleRate) {
  float f = std::clamp(frequency, 10.f, 0.45f * sampleRate);
  float w = 2.f * std::numbers::pi_v<float> * f / sampleRate;
  float cosw = std::cos(w);
  float alpha = std::sin(w) / (2.f * std::max(q, 0.05f));
  float a0 = 1.f + alpha;
  switch (kind) {
    case Kind::LowPass:
      b0_ = (1.f - cosw) / 2.f;
      b1_ = 1.f - cosw;
      b2_ = b0_;
      break;
    case Kind::HighPass:
      b0_ = (1.f + cosw) / 2.f;
      b1_ = -(1.f + cosw);
      b2_ = b0_;
      break;
    case Kind::BandPass:
      b0_ = alpha;
      b1_ = 0.f;
      b2_ = -alpha;
      break;
  }
  // The division comes last because b2_ copies b0_ unscaled; process can then leave out a0.
  b0_ /= a0;
  b1_ /= a0;
  b2_ /= a0;
  a1_ = -2.f * cosw / a0;
  a2_ = (1.f - alpha) / a0;
}

float Biquad::process(float x) {
  float y = b0_ * x + b1_ * x1_ + b2_ * x2_ - a1_ * y1_ - a2_ * y2_;
  x2_ = x1_;
  x1_ = x;
  y2_ = y1_;
  y1_ = y;
  return y;
}

}  // namespace sl::soundgen
