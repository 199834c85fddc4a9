/*
 * Assembles rifle handling and bullet impact sounds from three building blocks: clack for struck
 * metal, scrape for sliding metal, and strike for dull knocks. The blocks return unnormalised
 * buffers, and each public sound places them with its own gains, then fades and normalises the
 * sum. In reload the pieces go into a fixed 1.7 s buffer, whereas dryFire and bulletHit grow from
 * their first piece, whose length sets theirs.
 */
#include "MechanicalSounds.h"

#include <numbers>

#include "Biquad.h"
#include "Strike.h"

namespace sl::soundgen::effects {
namespace {

constexpr float kTwoPi = 2.f * std::numbers::pi_v<float>;

float time(std::size_t i) { return static_cast<float>(i) / kRate; }

// Struck steel: a band-passed noise tick over two inharmonic partials that ring briefly.
Signal clack(float pitch, float ring, Random& random) {
  // The length grows with ring so the partials can die away: a ring of 0.008 s gives 0.068 s.
  Signal out(samplesFor(0.02f + 6.f * ring));
  // The noise band sits between the two partials, at 1 and 2.76 times the pitch, and fills the
  // gap.
  Biquad band(Biquad::Kind::BandPass, pitch * 1.7f, 1.2f, kRate);
  for (std::size_t i = 0; i < out.size(); ++i) {
    float t = time(i);
    float tick = band.process(random.noise()) * decay(t, 0.002f);
    float partials = 0.5f * std::sin(kTwoPi * pitch * t) + 0.35f * std::sin(kTwoPi * pitch * 2.76f * t);
    out[i] = tick + 0.6f * partials * decay(t, ring);
  }
  return out;
}

// Metal sliding on metal: band-passed noise swelling and fading over the stroke.
Signal scrape(float seconds, float centre, Random& random) {
  Signal out(samplesFor(seconds));
  Biquad band;
  for (std::size_t i = 0; i < out.size(); ++i) {
    float x = static_cast<float>(i) / static_cast<float>(out.size());
    // The band glides from 80% to 120% of centre, so the stroke seems to speed up.
    if (i % 16 == 0) band.set(Biquad::Kind::BandPass, centre * (0.8f + 0.4f * x), 2.f, kRate);
    out[i] = band.process(random.noise()) * std::sin(std::numbers::pi_v<float> * x);
  }
  return out;
}

// A dull knock: the default strike.
constexpr StrikeShape kKnock{};

}  // namespace

Signal reload(Random& random) {
  Signal out(samplesFor(1.7f));
  // Times vary by up to 3% of their value, so later events move more: 0.6 ms at 0.02 s, but 42 ms
  // at 1.4 s. The last clack ends by about 1.58 s, before the closing fade begins at 1.6 s.
  auto at = [&](float seconds) { return samplesFor(seconds * random.range(0.97f, 1.03f)); };
  mixInto(out, clack(random.range(1900.f, 2200.f), 0.012f, random), at(0.02f), 0.7f, false);  // release catch
  mixInto(out, scrape(0.12f, 1800.f, random), at(0.06f), 0.35f, false);                       // magazine out
  mixInto(out, scrape(0.1f, 1500.f, random), at(0.55f), 0.3f, false);                         // new one in
  mixInto(out, strike(0.12f, 900.f, 140.f, 0.02f, kKnock, random), at(0.66f), 0.9f, false);   // seated
  mixInto(out, clack(random.range(2300.f, 2600.f), 0.01f, random), at(0.67f), 0.8f, false);   // latch
  mixInto(out, clack(random.range(1500.f, 1700.f), 0.015f, random), at(1.05f), 0.8f, false);  // bolt unlocked
  mixInto(out, scrape(0.13f, 2400.f, random), at(1.08f), 0.45f, false);                       // back
  mixInto(out, scrape(0.09f, 2800.f, random), at(1.3f), 0.45f, false);                        // home
  mixInto(out, clack(random.range(1700.f, 1900.f), 0.02f, random), at(1.4f), 1.f, false);     // locked
  fadeOut(out, 0.1f);
  normalise(out, 0.8f);
  return out;
}

Signal dryFire(Random& random) {
  Signal out = clack(random.range(2800.f, 3200.f), 0.008f, random);
  // This knock lasts 40 ms, less than the clack's 68 ms, so it adds weight without outlasting it.
  mixInto(out, strike(0.04f, 1500.f, 300.f, 0.006f, kKnock, random), 0, 0.4f, false);
  fadeOut(out, 0.02f);
  normalise(out, 0.6f);
  return out;
}

Signal bulletHit(Random& random) {
  Signal out = strike(0.35f, random.range(500.f, 700.f), random.range(60.f, 80.f), 0.045f, kKnock, random);
  // Gives 10 to 19 grains, the last ending by 0.13 s, well inside the 0.35 s impact.
  int grains = 10 + random.below(10);
  for (int g = 0; g < grains; ++g) {
    Signal grain(samplesFor(0.01f));
    Biquad band(Biquad::Kind::BandPass, random.range(2000.f, 6000.f), 1.2f, kRate);
    for (std::size_t i = 0; i < grain.size(); ++i) grain[i] = band.process(random.noise()) * decay(time(i), 0.002f);
    mixInto(out, grain, samplesFor(random.range(0.003f, 0.12f)), random.range(0.2f, 0.6f), false);
  }
  fadeOut(out, 0.08f);
  normalise(out, 0.85f);
  return out;
}

}  // namespace sl::soundgen::effects
