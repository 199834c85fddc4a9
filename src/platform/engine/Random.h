#pragma once
#include <cstdint>
#include <random>

namespace sl {

// Uniform random numbers from one seeded generator, so a seeded headless run repeats exactly.
class Random {
public:
  static void seed(uint64_t seed);
  // In [0, 1].
  static float value();
  // Floats: in [min, max]. Ints: in [min, max), or min when max <= min.
  static float range(float min, float max);
  static int range(int min, int max);
  static std::mt19937_64& generator();
};

}  // namespace sl
