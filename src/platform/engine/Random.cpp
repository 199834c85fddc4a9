#include "platform/engine/Random.h"

namespace sl {
namespace {

// splitmix64: one word of state, so a stream's state is a single number to digest, and the
// same sequence from every standard library (its distributions are not portable).
std::uint64_t mix(std::uint64_t z) {
  z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ull;
  z = (z ^ (z >> 27)) * 0x94d049bb133111ebull;
  return z ^ (z >> 31);
}

constexpr std::uint64_t kGolden = 0x9e3779b97f4a7c15ull;

struct Streams {
  std::uint64_t runSeed = 0x5167u;
  std::array<std::uint64_t, Random::kStreams> state{};
  Streams() { reseed(runSeed); }
  void reseed(std::uint64_t seed) {
    runSeed = seed;
    for (std::size_t i = 0; i < state.size(); ++i) state[i] = mix(seed ^ mix(kGolden * (i + 1)));
  }
};

Streams& streams() {
  static Streams s;
  return s;
}

std::uint64_t& stateOf(RandomStream stream) { return streams().state[static_cast<std::size_t>(stream)]; }

}  // namespace

void Random::seed(std::uint64_t seed) { streams().reseed(seed); }

std::uint64_t Random::runSeed() { return streams().runSeed; }

std::uint64_t Random::bits(RandomStream stream) {
  std::uint64_t& s = stateOf(stream);
  s += kGolden;
  return mix(s);
}

float Random::value(RandomStream stream) {
  // The top 24 bits: every float in [0, 1) on the grid of 2^-24, each as likely.
  return static_cast<float>(bits(stream) >> 40) * 0x1p-24f;
}

float Random::range(RandomStream stream, float min, float max) {
  if (max <= min) return min;
  const float picked = min + (max - min) * value(stream);
  // Rounding may land on max for wide ranges.
  return picked < max ? picked : min;
}

int Random::range(RandomStream stream, int min, int max) {
  if (max <= min) return min;
  const auto span = static_cast<std::uint64_t>(static_cast<std::int64_t>(max) - min);
  // The high half of a 128-bit product: uniform over the span without a division.
  __extension__ typedef unsigned __int128 Wide;  // an extension both compilers have, used on purpose
  const auto scaled = static_cast<std::uint64_t>((static_cast<Wide>(bits(stream)) * span) >> 64);
  return static_cast<int>(static_cast<std::int64_t>(min) + static_cast<std::int64_t>(scaled));
}

std::uint64_t Random::state(RandomStream stream) { return stateOf(stream); }

std::string_view Random::name(RandomStream stream) {
  switch (stream) {
    case RandomStream::Soldiers: return "soldiers";
    case RandomStream::Weapons: return "weapons";
    case RandomStream::Bot: return "bot";
    case RandomStream::Music: return "music";
    case RandomStream::Effects: return "effects";
  }
  return "?";
}

}  // namespace sl
