/*
 * Works in place on the caller's buffer: one pass to mix or fade, two to level.
 */
#include "Signal.h"

#include <algorithm>

namespace sl::soundgen {

void mixInto(Signal& target, const Signal& sound, std::size_t at, float gain, bool wrap) {
  if (target.empty()) return;
  for (std::size_t i = 0; i < sound.size(); ++i) {
    std::size_t index = at + i;
    if (index >= target.size()) {
      if (!wrap) break;
      // Modulo, not one subtraction, since a long sound may lap a short target more than once.
      index %= target.size();
    }
    target[index] += sound[i] * gain;
  }
}

void fadeOut(Signal& signal, float seconds) {
  std::size_t length = std::min(samplesFor(seconds), signal.size());
  std::size_t start = signal.size() - length;
  // For length 4 the factors are 0.75, 0.5, 0.25 and 0, so the last sample is exactly silent.
  for (std::size_t i = 0; i < length; ++i)
    signal[start + i] *= 1.f - static_cast<float>(i + 1) / static_cast<float>(length);
}

void normalise(Signal& signal, float peak) {
  float loudest = 0.f;
  for (float s : signal) loudest = std::max(loudest, std::abs(s));
  // Silence is left alone; the scale would divide by zero.
  if (loudest <= 0.f) return;
  float scale = peak / loudest;
  for (float& s : signal) s *= scale;
}

}  // namespace sl::soundgen
