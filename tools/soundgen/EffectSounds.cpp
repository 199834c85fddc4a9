/*
 * Builds the shot, hit, footstep, breath and menu sounds sample by sample from filtered noise and
 * decaying sine waves. Apart from the bare bell and the breaths, each sound layers its parts into
 * one buffer, fades the tail and only then sets its level with normalise. Some sounds contain
 * others: killConfirm mixes in hitMarker, and headshot mixes in killConfirm, so retuning the
 * marker changes all three. Noise and small variations come from the caller's Random, so adding or
 * removing a draw alters whatever is drawn after it.
 */
#include "EffectSounds.h"

#include <algorithm>
#include <numbers>
#include <utility>

#include "Biquad.h"
#include "Strike.h"

namespace sl::soundgen::effects {
namespace {

constexpr float kTwoPi = 2.f * std::numbers::pi_v<float>;

float time(std::size_t i) { return static_cast<float>(i) / kRate; }

// What a foot or a body hitting ground sounds like: softer noise, a slower fall.
constexpr StrikeShape kThud{
    .resonance = 0.8f, .pitchFallSeconds = 0.02f, .attackSeconds = 0.002f, .noiseGain = 0.8f, .toneGain = 0.6f};

}  // namespace

Signal buttonClick(Random& random) {
  Signal out(samplesFor(0.08f));
  Biquad high(Biquad::Kind::HighPass, 3000.f, 0.7f, kRate);
  // One factor scales both partials, so their ratio stays fixed while repeated clicks differ by up
  // to 3% in pitch.
  float pitch = random.range(0.97f, 1.03f);
  for (std::size_t i = 0; i < out.size(); ++i) {
    float t = time(i);
    // The noise is filtered first and shaped afterwards, so the filter's own ringing is damped
    // along with the tick.
    float tick = high.process(random.noise()) * decay(t, 0.0015f);
    float tone = 0.6f * std::sin(kTwoPi * 2300.f * pitch * t) * decay(t, 0.006f) +
                 0.4f * std::sin(kTwoPi * 1350.f * pitch * t) * decay(t, 0.012f);
    out[i] = 0.8f * tick + tone;
  }
  fadeOut(out, 0.02f);
  normalise(out, 0.7f);
  return out;
}

// A bell-like note: a few inharmonic partials, the higher ones dying sooner.
Signal bell(float hz, float seconds) {
  Signal out(samplesFor(seconds));
  // Pairs of frequency ratio and level. Each decay time is 0.25 s divided by the ratio: 0.25,
  // about 0.09 and about 0.046 s. The levels can add up to 1.65 and nothing here limits them, so
  // callers scale the bell and normalise the mix.
  constexpr std::pair<float, float> kPartials[] = {{1.f, 1.f}, {2.76f, 0.45f}, {5.4f, 0.2f}};
  for (std::size_t i = 0; i < out.size(); ++i) {
    float t = time(i);
    for (auto [ratio, level] : kPartials)
      out[i] += level * std::sin(kTwoPi * hz * ratio * t) * decay(t, 0.25f / ratio) * std::min(t / 0.002f, 1.f);
  }
  return out;
}

Signal panelOpen(Random& random) {
  Signal out(samplesFor(0.35f));
  Biquad band;
  for (std::size_t i = 0; i < out.size(); ++i) {
    float x = static_cast<float>(i) / static_cast<float>(out.size());
    // Retuned on every 16th sample, sample 0 included, so the pass-through state of a default
    // Biquad is never heard. The centre climbs from 600 towards 4000 Hz and stands at 2300 Hz
    // halfway.
    if (i % 16 == 0) band.set(Biquad::Kind::BandPass, 600.f + 3400.f * x, 1.5f, kRate);
    out[i] = 0.8f * band.process(random.noise()) * std::sin(3.14159265f * x);
  }
  mixInto(out, bell(random.range(870.f, 890.f), 0.25f), samplesFor(0.1f), 0.25f, false);
  fadeOut(out, 0.05f);
  normalise(out, 0.6f);
  return out;
}

Signal checkpoint(Random&) {
  Signal out(samplesFor(0.9f));
  mixInto(out, bell(midiToHz(88.f), 0.5f), 0, 0.8f, false);                  // E6
  // Seven semitones above the first note. It ends at 0.12 + 0.75 = 0.87 s, inside the 0.9 s
  // buffer.
  mixInto(out, bell(midiToHz(95.f), 0.75f), samplesFor(0.12f), 1.f, false);  // B6
  fadeOut(out, 0.1f);
  normalise(out, 0.7f);
  return out;
}

Signal hitMarker(Random& random) {
  Signal out(samplesFor(0.12f));
  Biquad high(Biquad::Kind::HighPass, 4000.f, 0.7f, kRate);
  for (std::size_t i = 0; i < out.size(); ++i) {
    float t = time(i);
    // The sine starts at phase zero, so the ping needs no attack ramp.
    out[i] =
        0.7f * high.process(random.noise()) * decay(t, 0.002f) + 0.6f * std::sin(kTwoPi * 3200.f * t) * decay(t, 0.02f);
  }
  fadeOut(out, 0.02f);
  normalise(out, 0.6f);
  return out;
}

Signal killConfirm(Random& random) {
  Signal out(samplesFor(0.35f));
  mixInto(out, hitMarker(random), 0, 0.8f, false);
  // A second call draws fresh noise, so the two ticks are not identical copies.
  mixInto(out, hitMarker(random), samplesFor(0.06f), 0.8f, false);
  for (std::size_t i = 0; i < out.size(); ++i) {
    float t = time(i);
    out[i] +=
        0.9f * std::sin(kTwoPi * (90.f + 120.f * decay(t, 0.02f)) * t) * std::min(t / 0.002f, 1.f) * decay(t, 0.08f);
  }
  fadeOut(out, 0.05f);
  normalise(out, 0.75f);
  return out;
}

Signal headshot(Random& random) {
  Signal out(samplesFor(0.9f));
  mixInto(out, killConfirm(random), 0, 0.8f, false);
  mixInto(out, bell(midiToHz(91.f), 0.8f), samplesFor(0.02f), 1.f, false);  // G6
  fadeOut(out, 0.1f);
  normalise(out, 0.8f);
  return out;
}

Signal playerHurt(Random& random) {
  Signal out(samplesFor(0.4f));
  Biquad breath(Biquad::Kind::BandPass, 1400.f, 1.2f, kRate);
  for (std::size_t i = 0; i < out.size(); ++i) {
    float t = time(i);
    float thump = std::sin(kTwoPi * (60.f + 80.f * decay(t, 0.03f)) * t) * std::min(t / 0.002f, 1.f) * decay(t, 0.07f);
    // The gasp takes 30 ms to swell against the thump's 2 ms, so the blow is heard first.
    float gasp = breath.process(random.noise()) * std::min(t / 0.03f, 1.f) * decay(t, 0.12f);
    out[i] = thump + 0.8f * gasp;
  }
  fadeOut(out, 0.05f);
  normalise(out, 0.7f);
  return out;
}

namespace {

// Air through the nose: band-limited noise swelling in and dying away over `seconds`, its band
// sliding from `fromHz` to `toHz`.
Signal breath(Random& random, float seconds, float fromHz, float toHz) {
  Signal out(samplesFor(seconds));
  Biquad band;
  for (std::size_t i = 0; i < out.size(); ++i) {
    float t = time(i);
    float along = t / seconds;
    if (i % 16 == 0) band.set(Biquad::Kind::BandPass, fromHz + (toHz - fromHz) * along, 0.9f, kRate);
    // Half a sine cycle spans the breath and is zero at both ends, which is why no fadeOut
    // follows.
    out[i] = band.process(random.noise()) * std::sin(kTwoPi * 0.5f * along);
  }
  normalise(out, 0.35f);
  return out;
}

}  // namespace

Signal breathIn(Random& random) { return breath(random, 0.45f, 900.f, 1600.f); }
Signal breathOut(Random& random) { return breath(random, 0.6f, 1300.f, 700.f); }

Signal gunShot(Random& random) { return gunShot(random, ShotVoice{}); }

Signal gunShot(Random& random, const ShotVoice& voice) {
  Signal out(samplesFor(1.4f));
  Biquad crackFilter(Biquad::Kind::HighPass, 2500.f, 0.7f, kRate);
  Biquad blastFilter;
  Biquad tailFilter(Biquad::Kind::LowPass, 700.f, 0.6f, kRate);
  float thumpPhase = 0.f;
  for (std::size_t i = 0; i < out.size(); ++i) {
    float t = time(i);
    // Crack and blast filter the same noise sample, while the tail draws its own, so each pass of
    // the loop takes two draws.
    float noise = random.noise();
    float crack = crackFilter.process(noise) * decay(t, 0.003f);
    // With the cutoff dropping from 7350 towards 350 Hz in a few hundredths of a second, this
    // filter is retuned twice as often as the slower sweeps above.
    if (i % 8 == 0) blastFilter.set(Biquad::Kind::LowPass, 350.f + 7000.f * decay(t, 0.035f), 0.7f, kRate);
    float blast = blastFilter.process(noise) * std::min(t / 0.0005f, 1.f) * decay(t, voice.blastSeconds);
    // Phase is summed in cycles, so the pitch at each moment is exactly the bracketed value even
    // while it glides: 132 Hz at the start for the default voice, settling to 42 Hz.
    thumpPhase += (voice.thumpHz + 90.f * decay(t, 0.03f)) / kRate;
    float thump = std::sin(kTwoPi * thumpPhase) * std::min(t / 0.002f, 1.f) * decay(t, 0.1f);
    float tail = tailFilter.process(random.noise()) * std::min(t / 0.02f, 1.f) * decay(t, voice.tailSeconds);
    out[i] = voice.crack * crack + 1.f * blast + 1.1f * thump + 0.25f * tail;
  }
  // Echoes: darker, later copies of the first 150 ms.
  Signal first(out.begin(), out.begin() + static_cast<std::ptrdiff_t>(samplesFor(0.15f)));
  // The copy was taken before any echo went in, so the second echo does not repeat the first. Each
  // round builds its own filter and so starts with a clear state. The latest echo ends near 0.43 ×
  // 1.05 + 0.15 = 0.6 s.
  for (auto [delay, gain] : {std::pair{0.19f, 0.22f}, std::pair{0.43f, 0.12f}}) {
    Biquad dark(Biquad::Kind::LowPass, 900.f, 0.7f, kRate);
    Signal echo(first.size());
    for (std::size_t i = 0; i < echo.size(); ++i) echo[i] = dark.process(first[i]);
    // The copy was cut at 150 ms while still sounding; fading its last 80 ms hides that edge.
    fadeOut(echo, 0.08f);
    mixInto(out, echo, samplesFor(delay * random.range(0.95f, 1.05f)), gain * voice.echo, false);
  }
  // Soft clipping squashes the sharpest peaks, so normalise can raise the whole shot further. It
  // acts on the sum, so the echoes must be mixed in before it.
  for (float& s : out) s = std::tanh(1.5f * s);
  fadeOut(out, 0.3f);
  normalise(out, 0.95f);
  return out;
}

Signal footStep(Random& random) {
  Signal out(samplesFor(0.28f));
  mixInto(out, strike(0.12f, random.range(250.f, 400.f), random.range(70.f, 95.f), 0.025f, kThud, random), 0, 1.f,
          false);
  std::size_t toe = samplesFor(random.range(0.05f, 0.08f));
  mixInto(out, strike(0.1f, random.range(400.f, 600.f), random.range(90.f, 120.f), 0.018f, kThud, random), toe, 0.5f,
          false);
  // Gives 6 to 13 crunches. The latest starts at 0.13 s and lasts 12 ms, so all of them fit in the
  // 0.28 s buffer.
  int grains = 6 + random.below(8);
  for (int g = 0; g < grains; ++g) {
    Signal grain(samplesFor(0.012f));
    Biquad band(Biquad::Kind::BandPass, random.range(1800.f, 4500.f), 1.5f, kRate);
    float tau = random.range(0.0015f, 0.004f);
    for (std::size_t i = 0; i < grain.size(); ++i) grain[i] = band.process(random.noise()) * decay(time(i), tau);
    mixInto(out, grain, samplesFor(random.range(0.005f, 0.13f)), random.range(0.2f, 0.5f), false);
  }
  fadeOut(out, 0.05f);
  normalise(out, 0.8f);
  return out;
}

}  // namespace sl::soundgen::effects
