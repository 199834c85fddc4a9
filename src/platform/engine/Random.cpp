/*
 * Draws every number from one shared generator with a fixed initial seed, so even a run that never
 * calls seed repeats.
 */
#include "platform/engine/Random.h"

namespace sl {

std::mt19937_64& Random::generator() {
  static std::mt19937_64 engine{0x5167u};
  return engine;
}

void Random::seed(uint64_t seed) { generator().seed(seed); }

float Random::value() { return std::uniform_real_distribution<float>(0.f, 1.f)(generator()); }

float Random::range(float min, float max) {
  if (max <= min) return min;
  return std::uniform_real_distribution<float>(min, max)(generator());
}

int Random::range(int min, int max) {
  if (max <= min) return min;
  // This distribution includes both ends, so range(0, 3) draws from 0 to 2.
  return std::uniform_int_distribution<int>(min, max - 1)(generator());
}

}  // namespace sl
