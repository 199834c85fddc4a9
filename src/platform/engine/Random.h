#pragma once
#include <array>
#include <cstdint>
#include <string_view>

namespace sl {

// What a random number is for. Each purpose draws from a stream of its own, so a new use of
// randomness in one purpose never shifts the draws of another.
enum class RandomStream : std::uint8_t {
  Soldiers,  // the soldiers' choices: spawning, bursts, waits, their voices and steps
  Weapons,   // every weapon's spread and kick, the player's and the soldiers', and its casings
  Bot,       // the built-in player's reaction times
  Music,     // which track of a playlist plays next
  Effects,   // what only shows: particles
};

// Uniform random numbers from seeded streams, one per purpose, all seeded from the run's seed,
// so a seeded run repeats exactly and a replay can check every stream's state.
class Random {
public:
  static constexpr std::size_t kStreams = 5;

  // Seeds every stream from `seed`, each differently by its purpose.
  static void seed(std::uint64_t seed);
  // The seed the streams were last seeded from.
  static std::uint64_t runSeed();

  // In [0, 1).
  static float value(RandomStream stream);
  // Floats: in [min, max). Ints: in [min, max), or min when max <= min.
  static float range(RandomStream stream, float min, float max);
  static int range(RandomStream stream, int min, int max);
  // 64 uniform bits.
  static std::uint64_t bits(RandomStream stream);

  // A stream's whole state: what a state digest checks.
  static std::uint64_t state(RandomStream stream);
  static std::string_view name(RandomStream stream);
  static constexpr std::array<RandomStream, kStreams> kAll{
      RandomStream::Soldiers, RandomStream::Weapons, RandomStream::Bot, RandomStream::Music, RandomStream::Effects};
};

}  // namespace sl
