#pragma once
#include <cmath>
#include <cstddef>
#include <vector>

namespace sl::soundgen {

// Every generated clip is mono at this rate.
constexpr int kSampleRate = 44100;
constexpr float kRate = static_cast<float>(kSampleRate);

using Signal = std::vector<float>;

inline std::size_t samplesFor(float seconds) { return static_cast<std::size_t>(std::lround(seconds * kRate)); }
inline float midiToHz(float note) { return 440.f * std::exp2((note - 69.f) / 12.f); }
// exp(-t / tau): the natural shape of anything struck.
inline float decay(float t, float tau) { return std::exp(-t / tau); }

// Adds sound × gain into target starting at sample at. With wrap, what runs past the end comes
// back in at the start, so a loop's last notes ring into its first bar without a click.
void mixInto(Signal& target, const Signal& sound, std::size_t at, float gain, bool wrap);
// Brings the last seconds down to silence in a straight line.
void fadeOut(Signal& signal, float seconds);
// Scales so the loudest sample is peak.
void normalise(Signal& signal, float peak);

}  // namespace sl::soundgen
