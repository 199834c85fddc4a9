/*
 * Renders single notes and drum hits as separate buffers, using FM pairs, filtered oscillators or
 * filtered noise. Pitched notes last the held time plus a release, and their envelope passes
 * through released, which brings them to silence at the end of the buffer. Drums have fixed
 * lengths and use fadeOut instead. Nothing is normalised here: loudness follows velocity and the
 * fixed gains, so changing a gain shifts the balance of whatever mixes these notes.
 */
#include "Instruments.h"

#include <algorithm>
#include <numbers>

#include "Biquad.h"
#include "Oscillator.h"

namespace sl::soundgen::instruments {
namespace {

constexpr float kTwoPi = 2.f * std::numbers::pi_v<float>;

// Falls from 1 when the note is let go to exactly 0 after release, so no tail ends in a click.
float released(float t, float held, float release) {
  if (t <= held) return 1.f;
  // Squaring makes the fall steep at first and gentle at the end. With held 1 s and release 0.2 s,
  // t = 1.1 gives left = 0.5 and a result of 0.25. The clamp keeps later times at 0, since
  // squaring a negative value would make the sound rise again.
  float left = std::max(1.f - (t - held) / release, 0.f);
  return left * left;
}

// Attack, decay to sustain while held, then release.
float adsr(float t, float held, float attack, float decayTime, float sustain, float release) {
  float level;
  // An attack of 0 never enters this branch, so it cannot divide by zero. A note let go during its
  // attack is still faded, because released scales whichever level applies.
  if (t < attack) level = t / attack;
  else level = sustain + (1.f - sustain) * decay(t - attack, decayTime);
  return level * released(t, held, release);
}

// Two-operator FM: the modulator at ratio × hz, its depth falling from index to indexEnd.
Signal fm(float hz, float seconds, float velocity, float ratio, float index, float indexEnd, float ringTau,
          float release) {
  Signal out(samplesFor(seconds + release));
  for (std::size_t i = 0; i < out.size(); ++i) {
    float t = static_cast<float>(i) / kRate;
    float depth = indexEnd + (index - indexEnd) * decay(t, 0.25f);
    float modulator = std::sin(kTwoPi * hz * ratio * t) * depth;
    // The 4 ms ramp prevents a click at the onset. Two decays then act together: ringTau while the
    // key is held, and the release after it.
    float amp = std::min(t / 0.004f, 1.f) * decay(t, ringTau) * released(t, seconds, release);
    out[i] = velocity * amp * std::sin(kTwoPi * hz * t + modulator);
  }
  return out;
}

}  // namespace

Signal electricPiano(float hz, float seconds, float velocity) {
  Signal out = fm(hz, seconds, velocity, 1.f, 2.2f, 0.4f, 1.2f, 0.3f);
  // A quiet, high partial at 14 times the note gives the hammer's brightness and dies within a
  // fraction of a second. Its release of 0.1 s is shorter than the body's 0.3 s, so it ends inside
  // out.
  Signal tine = fm(hz, seconds, velocity * 0.25f, 14.f, 1.f, 0.f, 0.08f, 0.1f);
  mixInto(out, tine, 0, 1.f, false);
  return out;
}

Signal bell(float hz, float seconds, float velocity) { return fm(hz, seconds, velocity, 3.5f, 3.f, 0.6f, 0.9f, 0.6f); }

Signal lead(float hz, float seconds, float velocity, Random& random) {
  float release = 0.15f;
  Signal out(samplesFor(seconds + release));
  // Random starting phases keep the two saws from beginning every note in the same alignment.
  Oscillator a(Oscillator::Shape::Saw, kRate, random.uniform());
  Oscillator b(Oscillator::Shape::Saw, kRate, random.uniform());
  Biquad filter;
  for (std::size_t i = 0; i < out.size(); ++i) {
    float t = static_cast<float>(i) / kRate;
    // Vibrato is absent for 0.25 s, then grows to its full depth of 0.4% by 0.5 s; at 0.375 s it
    // is 0.2%. Short notes therefore stay steady.
    float vibrato = 1.f + 0.004f * std::min(std::max(t - 0.25f, 0.f) * 4.f, 1.f) * std::sin(kTwoPi * 5.5f * t);
    float f = hz * vibrato;
    float raw = 0.5f * (a.next(f * 1.003f) + b.next(f * 0.997f));
    // The cutoff follows the note, from 8 times its pitch down towards twice, so high and low
    // notes keep a similar brightness. Sample 0 is included, so the filter is set before its first
    // use.
    if (i % 16 == 0) filter.set(Biquad::Kind::LowPass, hz * (2.f + 6.f * decay(t, 0.12f)), 0.9f, kRate);
    out[i] = velocity * adsr(t, seconds, 0.01f, 0.2f, 0.7f, release) * filter.process(raw);
  }
  return out;
}

Signal squareLead(float hz, float seconds, float velocity) {
  float release = 0.08f;
  Signal out(samplesFor(seconds + release));
  Oscillator osc(Oscillator::Shape::Square, kRate);
  // A cutoff at the fifth harmonic softens the square's upper odd harmonics.
  Biquad filter(Biquad::Kind::LowPass, hz * 5.f, 0.7f, kRate);
  for (std::size_t i = 0; i < out.size(); ++i) {
    float t = static_cast<float>(i) / kRate;
    out[i] = velocity * 0.6f * adsr(t, seconds, 0.005f, 0.1f, 0.6f, release) * filter.process(osc.next(hz));
  }
  return out;
}

Signal bass(float hz, float seconds, float velocity) {
  float release = 0.08f;
  Signal out(samplesFor(seconds + release));
  Oscillator saw(Oscillator::Shape::Saw, kRate);
  Oscillator sub(Oscillator::Shape::Sine, kRate);
  Biquad filter;
  for (std::size_t i = 0; i < out.size(); ++i) {
    float t = static_cast<float>(i) / kRate;
    // For a 55 Hz note the cutoff falls from 450 towards 120 Hz, which makes the pluck.
    if (i % 16 == 0) filter.set(Biquad::Kind::LowPass, 120.f + hz * 6.f * decay(t, 0.09f), 1.2f, kRate);
    // The sub bypasses the filter, so the low end stays even while the saw darkens.
    float tone = 0.6f * filter.process(saw.next(hz)) + 0.7f * sub.next(hz * 0.5f);
    out[i] = velocity * adsr(t, seconds, 0.004f, 0.15f, 0.75f, release) * tone;
  }
  return out;
}

Signal pad(float hz, float seconds, float velocity, Random& random) {
  float release = 0.8f;
  Signal out(samplesFor(seconds + release));
  Oscillator voices[3] = {{Oscillator::Shape::Saw, kRate, random.uniform()},
                          {Oscillator::Shape::Saw, kRate, random.uniform()},
                          {Oscillator::Shape::Saw, kRate, random.uniform()}};
  // At 200 Hz the voices run at 198.8, 200 and 201.2 Hz, so neighbours beat slowly, about 1.2
  // times a second.
  const float detune[3] = {0.994f, 1.f, 1.006f};
  Biquad filter(Biquad::Kind::LowPass, std::min(hz * 4.f, 2400.f), 0.6f, kRate);
  for (std::size_t i = 0; i < out.size(); ++i) {
    float t = static_cast<float>(i) / kRate;
    float raw = 0.f;
    for (int v = 0; v < 3; ++v) raw += voices[v].next(hz * detune[v]);
    // The factor 0.3 makes up for summing three voices.
    out[i] = velocity * 0.3f * adsr(t, seconds, 0.35f, 1.f, 0.85f, release) * filter.process(raw);
  }
  return out;
}

Signal kick(float velocity) {
  Signal out(samplesFor(0.4f));
  float phase = 0.f;
  for (std::size_t i = 0; i < out.size(); ++i) {
    float t = static_cast<float>(i) / kRate;
    float f = 45.f + 110.f * decay(t, 0.035f);
    // Summing cycles keeps the wave continuous while the pitch drops from 155 towards 45 Hz.
    phase += f / kRate;
    float click = decay(t, 0.002f) * 0.3f;
    out[i] = velocity * (std::sin(kTwoPi * phase) * decay(t, 0.16f) + click);
  }
  fadeOut(out, 0.05f);
  return out;
}

Signal snare(float velocity, Random& random) {
  Signal out(samplesFor(0.3f));
  Biquad brush(Biquad::Kind::HighPass, 1200.f, 0.7f, kRate);
  for (std::size_t i = 0; i < out.size(); ++i) {
    float t = static_cast<float>(i) / kRate;
    float body = std::sin(kTwoPi * 185.f * t) * decay(t, 0.05f);
    float rattle = brush.process(random.noise()) * decay(t, 0.09f);
    out[i] = velocity * (0.5f * body + 0.7f * rattle);
  }
  fadeOut(out, 0.05f);
  return out;
}

Signal hat(float velocity, bool open, Random& random) {
  float tau = open ? 0.12f : 0.025f;
  // Six decay times leave only a trace to fade: 0.15 s closed, 0.72 s open.
  Signal out(samplesFor(tau * 6.f));
  Biquad high(Biquad::Kind::HighPass, 7000.f, 0.8f, kRate);
  for (std::size_t i = 0; i < out.size(); ++i) {
    float t = static_cast<float>(i) / kRate;
    out[i] = velocity * 0.5f * high.process(random.noise()) * decay(t, tau);
  }
  fadeOut(out, 0.05f);
  return out;
}

}  // namespace sl::soundgen::instruments
