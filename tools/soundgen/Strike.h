#pragma once
#include "Random.h"
#include "Signal.h"

namespace sl::soundgen {

// How a struck sound is voiced: the filter's resonance, how fast the pitch falls from double to
// its base, the attack, and the balance of noise and tone.
struct StrikeShape {
  float resonance = 0.7f;
  float pitchFallSeconds = 0.015f;
  float attackSeconds = 0.001f;
  float noiseGain = 1.f;
  float toneGain = 0.7f;
};

// Low-passed noise over a sine with a falling pitch, dying away with time constant tau: the
// family of knocks, thuds and footfalls.
Signal strike(float seconds, float cutoff, float pitch, float tau, const StrikeShape& shape, Random& random);

}  // namespace sl::soundgen
