/*
 * Turns a phoneme string into a mono clip by source-filter synthesis. The string is first parsed
 * into timed segments, each holding its own copy of a table entry, and a per-sample loop then
 * walks through them in time order. In that loop the current segment only supplies targets;
 * formants, buzz level and noise level glide towards them, which blends neighbouring sounds. A saw
 * buzz and breath noise pass through three parallel formant filters, while other consonant noise
 * has a filter of its own and is added afterwards.
 */
#include "VoiceSynth.h"

#include <algorithm>
#include <array>
#include <stdexcept>
#include <string>
#include <vector>

#include "Biquad.h"
#include "Oscillator.h"

namespace sl::soundgen {
namespace {

// Chooses the noise path: Aspirated goes through the formant filters with the buzz, while Hiss,
// Fricative and Burst each use one fixed filter that bypasses them.
enum class Noise { None, Aspirated, Hiss, Fricative, Burst };

struct Phoneme {
  std::string_view symbol;
  std::array<float, 3> formants;  // Hz; zeros take the next voiced sound's, as "h" does
  float voicing;                  // buzz level
  float noise;                    // noise level
  Noise kind;
  float milliseconds;
  bool plosive;  // silent closure, then the release
};

// Formants of a man's voice, F1 raised a little for shouting.
constexpr Phoneme kPhonemes[] = {
    {"a", {780, 1150, 2500}, 1.f, 0.05f, Noise::Aspirated, 150, false},
    {"ae", {700, 1700, 2450}, 1.f, 0.05f, Noise::Aspirated, 150, false},
    {"e", {560, 1850, 2500}, 1.f, 0.05f, Noise::Aspirated, 140, false},
    {"i", {320, 2250, 3000}, 0.9f, 0.04f, Noise::Aspirated, 120, false},
    {"o", {600, 880, 2450}, 1.f, 0.05f, Noise::Aspirated, 150, false},
    {"u", {340, 900, 2250}, 0.9f, 0.04f, Noise::Aspirated, 120, false},
    {"uh", {680, 1200, 2400}, 1.f, 0.05f, Noise::Aspirated, 120, false},
    {"h", {0, 0, 0}, 0.f, 0.8f, Noise::Aspirated, 70, false},
    {"s", {400, 1600, 2600}, 0.f, 0.45f, Noise::Hiss, 110, false},
    {"z", {300, 1600, 2600}, 0.3f, 0.35f, Noise::Hiss, 90, false},
    {"f", {400, 1200, 2500}, 0.f, 0.25f, Noise::Fricative, 90, false},
    {"v", {300, 1100, 2400}, 0.5f, 0.2f, Noise::Fricative, 60, false},
    {"dh", {350, 1400, 2500}, 0.5f, 0.2f, Noise::Fricative, 50, false},
    {"t", {400, 1800, 2600}, 0.f, 0.7f, Noise::Hiss, 70, true},
    {"k", {400, 1800, 2600}, 0.f, 0.7f, Noise::Burst, 75, true},
    {"d", {350, 1700, 2600}, 0.3f, 0.4f, Noise::Hiss, 55, true},
    {"g", {300, 1800, 2500}, 0.3f, 0.4f, Noise::Burst, 55, true},
    {"m", {260, 1200, 2200}, 0.5f, 0.f, Noise::None, 80, false},
    {"n", {260, 1700, 2600}, 0.5f, 0.f, Noise::None, 70, false},
    {"ng", {260, 2000, 2700}, 0.5f, 0.f, Noise::None, 90, false},
    {"l", {360, 1300, 2700}, 0.7f, 0.f, Noise::None, 60, false},
    {"r", {420, 1300, 1650}, 0.7f, 0.f, Noise::None, 60, false},
    {"w", {300, 620, 2200}, 0.6f, 0.f, Noise::None, 50, false},
    {".", {0, 0, 0}, 0.f, 0.f, Noise::None, 90, false},
};

// Times are in seconds, already scaled by pace. The phoneme is a copy, so parse can fill in
// borrowed formants without touching the constant table.
struct Segment {
  Phoneme phoneme;
  float start;
  float length;
};

// Segments lie end to end, each starting where the last one stops. Formants are borrowed from back
// to front, so a run such as ". h a" passes the vowel's values through "h" to the pause; a final
// one with nothing after it gets 500, 1500, 2500.
std::vector<Segment> parse(std::string_view text, float pace) {
  std::vector<Segment> segments;
  float start = 0.f;
  std::size_t at = 0;
  while (at < text.size()) {
    if (text[at] == ' ') {
      ++at;
      continue;
    }
    // For the last word find returns npos, which min cuts down to the text's end.
    std::size_t end = std::min(text.find(' ', at), text.size());
    std::string_view word = text.substr(at, end - at);
    at = end;
    std::string_view symbol = word.substr(0, word.find(':'));
    auto found =
        std::find_if(std::begin(kPhonemes), std::end(kPhonemes), [&](const Phoneme& p) { return p.symbol == symbol; });
    if (found == std::end(kPhonemes)) throw std::invalid_argument("unknown phoneme \"" + std::string(symbol) + "\"");
    Segment segment{*found, start, found->milliseconds / 1000.f};
    // "e:160" gives the symbol "e" and 0.16 s in place of the table's 140 ms.
    if (symbol.size() < word.size()) segment.length = std::stof(std::string(word.substr(symbol.size() + 1))) / 1000.f;
    segment.length *= pace;
    start += segment.length;
    segments.push_back(segment);
  }
  // "h" and pauses borrow the formants of what follows, so the breath already has the vowel's colour.
  for (std::size_t i = segments.size(); i-- > 0;)
    if (segments[i].phoneme.formants[0] == 0.f)
      segments[i].phoneme.formants =
          i + 1 < segments.size() ? segments[i + 1].phoneme.formants : std::array<float, 3>{500, 1500, 2500};
  return segments;
}

// Moves value toward target with time constant tau (seconds) for one sample.
void glide(float& value, float target, float tau) {
  // The step depends on the sample rate, so call it once per sample: with tau 0.012 about 63% of
  // the gap closes in 529 samples.
  value += (target - value) * (1.f - std::exp(-1.f / (tau * kRate)));
}

}  // namespace

Signal speak(std::string_view phonemes, Random& random) {
  // The order of draws is part of the result: pitch, tract, pace, then two noise values per
  // sample. Changing it alters every voice for a given seed.
  float basePitch = random.range(140.f, 175.f);
  float tract = random.range(0.95f, 1.05f);
  std::vector<Segment> segments = parse(phonemes, random.range(0.95f, 1.05f));
  // Must precede the back() and front() calls below, which need at least one segment.
  if (segments.empty()) return {};
  float total = segments.back().start + segments.back().length;

  // The extra 0.1 s leaves room for the last sound to ring out before the closing fade.
  Signal out(samplesFor(total + 0.1f));
  Oscillator buzz(Oscillator::Shape::Saw, kRate);
  std::array<Biquad, 3> formantFilters;
  Biquad hiss(Biquad::Kind::HighPass, 4200.f, 0.7f, kRate);
  Biquad fricative(Biquad::Kind::BandPass, 3200.f, 0.6f, kRate);
  Biquad burst(Biquad::Kind::BandPass, 2000.f, 1.2f, kRate);
  std::array<float, 3> formants = segments.front().phoneme.formants;
  float voicing = 0.f, noise = 0.f, accent = 0.f, wobble = 0.f;
  const float gains[3] = {1.f, 0.55f, 0.3f};
  const float bandwidths[3] = {90.f, 110.f, 160.f};

  std::size_t current = 0;
  for (std::size_t i = 0; i < out.size(); ++i) {
    float t = static_cast<float>(i) / kRate;
    while (current + 1 < segments.size() && t >= segments[current + 1].start) {
      ++current;
      const Phoneme& next = segments[current].phoneme;
      // Entering a strongly voiced sound lifts the pitch by 8%, which then dies away; the opening
      // segment gets no lift.
      if (next.voicing >= 0.9f) accent = 0.08f;
    }
    const Segment& segment = segments[current];
    const Phoneme& p = segment.phoneme;
    bool past = t >= total;
    float into = (t - segment.start) / segment.length;

    float voicingTarget = past ? 0.f : p.voicing;
    float noiseTarget = past ? 0.f : p.noise;
    if (p.plosive) {
      // closure for the first 60%, then a release that fades into the next sound
      bool closed = into < 0.6f;
      voicingTarget = closed ? p.voicing * 0.2f : p.voicing;
      // A 70 ms "t" at pace 1 is closed for 42 ms; its noise target then falls over 28 ms to about
      // 9% of its level.
      noiseTarget = closed ? 0.f : p.noise * std::exp(-(into - 0.6f) * 6.f);
    }
    for (int f = 0; f < 3; ++f)
      glide(formants[static_cast<std::size_t>(f)], p.formants[static_cast<std::size_t>(f)] * tract, 0.018f);
    glide(voicing, voicingTarget, p.plosive ? 0.004f : 0.012f);
    glide(noise, noiseTarget, p.plosive ? 0.002f : 0.01f);
    glide(accent, 0.f, 0.09f);
    glide(wobble, random.noise(), 0.05f);

    // A shout climbs fast to its peak and falls away at the end.
    float x = std::min(t / total, 1.f);
    // The factor is about 1.05 at the start, 1.28 near x = 0.3 and 0.78 at the end.
    float contour = 1.f + 0.35f * std::exp(-std::pow((x - 0.3f) / 0.22f, 2.f)) - 0.22f * x;
    float pitch = basePitch * contour * (1.f + accent + 0.015f * wobble);

    // Coefficients are refreshed about every 0.7 ms, fine enough for an 18 ms glide, and sample 0
    // sets them before first use. Centre over bandwidth gives the resonance, e.g. 780 / 90 = 8.7.
    if (i % 32 == 0)
      for (std::size_t f = 0; f < 3; ++f)
        formantFilters[f].set(Biquad::Kind::BandPass, formants[f], formants[f] / bandwidths[f], kRate);

    // Drawn even for unvoiced or silent sounds, so the number of draws per sample stays fixed.
    float white = random.noise();
    float excitation = voicing * buzz.next(pitch);
    if (p.kind == Noise::Aspirated) excitation += noise * white;
    float voiced = 0.f;
    for (std::size_t f = 0; f < 3; ++f) voiced += gains[f] * formantFilters[f].process(excitation);
    // Stays zero for Aspirated, whose noise is already in the excitation.
    float shaped = 0.f;
    if (p.kind == Noise::Hiss) shaped = hiss.process(white);
    else if (p.kind == Noise::Fricative) shaped = fricative.process(white);
    else if (p.kind == Noise::Burst) shaped = burst.process(white);
    out[i] = 3.f * voiced + noise * shaped;
  }
  // Soft clipping bounds the samples within ±1 and adds harmonics; normalise comes last so that it
  // measures the finished shape.
  for (float& s : out) s = std::tanh(1.8f * s);
  fadeOut(out, 0.05f);
  normalise(out, 0.85f);
  return out;
}

}  // namespace sl::soundgen
