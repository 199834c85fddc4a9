/*
 * Builds the sound in one pass, with a single envelope, attack times decay, shaping the filtered
 * noise and the sine together.
 */
#include "Strike.h"

#include <algorithm>
#include <numbers>

#include "Biquad.h"

namespace sl::soundgen {

Signal strike(float seconds, float cutoff, float pitch, float tau, const StrikeShape& shape, Random& random) {
  constexpr float kTwoPi = 2.f * std::numbers::pi_v<float>;
  Signal out(samplesFor(seconds));
  Biquad low(Biquad::Kind::LowPass, cutoff, shape.resonance, kRate);
  float phase = 0.f;
  for (std::size_t i = 0; i < out.size(); ++i) {
    const float t = static_cast<float>(i) / kRate;
    // Phase counts cycles and is summed because the pitch moves: it starts at twice pitch and is
    // about 1.37 times pitch after one pitchFallSeconds.
    phase += pitch * (1.f + decay(t, shape.pitchFallSeconds)) / kRate;
    const float attack = std::min(t / shape.attackSeconds, 1.f);
    out[i] = attack * decay(t, tau) *
             (shape.noiseGain * low.process(random.noise()) + shape.toneGain * std::sin(kTwoPi * phase));
  }
  return out;
}

}  // namespace sl::soundgen
