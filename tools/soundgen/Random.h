#pragma once
#include <cstdint>
#include <string_view>

namespace sl::soundgen {

// SplitMix64: tiny, fast, and the same numbers on every platform for the same seed, which the
// standard library's distributions do not promise.
class Random {
public:
  explicit Random(std::uint64_t seed) : state_(seed) {}

  // A stream for one named sound, so adding a sound never changes the others.
  static Random forSound(std::uint64_t seed, std::string_view name) {
    std::uint64_t hash = 1469598103934665603ull;
    for (char c : name) hash = (hash ^ static_cast<unsigned char>(c)) * 1099511628211ull;
    return Random(seed ^ hash);
  }

  std::uint64_t next() {
    std::uint64_t z = (state_ += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
  }
  // [0, 1)
  float uniform() { return static_cast<float>(next() >> 40) / static_cast<float>(1ull << 24); }
  float range(float low, float high) { return low + (high - low) * uniform(); }
  // [-1, 1): white noise
  float noise() { return 2.f * uniform() - 1.f; }
  int below(int count) { return static_cast<int>(next() % static_cast<std::uint64_t>(count)); }
  bool chance(float probability) { return uniform() < probability; }

private:
  std::uint64_t state_;
};

}  // namespace sl::soundgen
