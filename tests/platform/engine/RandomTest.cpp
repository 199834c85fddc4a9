/*
 * Checks that each purpose draws from a random stream of its own and that one seed sets them all.
 * The tests reseed and replay draws to compare whole sequences, so they depend on the order of
 * calls: every draw moves its stream on.
 */
#include <gtest/gtest.h>

#include <vector>

#include "platform/engine/Random.h"

namespace sl {
namespace {

// Draws from the shared generator, so the stream is left count steps further on.
std::vector<float> draws(RandomStream stream, int count) {
  std::vector<float> out;
  for (int i = 0; i < count; ++i) out.push_back(Random::value(stream));
  return out;
}

TEST(RandomTest, DrawsOfOnePurposeLeaveEveryOtherStreamAsItWas) {
  Random::seed(42);
  const std::vector<float> alone = draws(RandomStream::Weapons, 8);
  // Going back to the same seed makes the two runs comparable; only the draws from other streams
  // differ.
  Random::seed(42);
  for (int i = 0; i < 100; ++i) Random::value(RandomStream::Soldiers);
  Random::range(RandomStream::Bot, 0, 7);
  EXPECT_EQ(draws(RandomStream::Weapons, 8), alone);
}

TEST(RandomTest, OneSeedRepeatsEveryStreamAndEachStreamDiffers) {
  Random::seed(7);
  const std::vector<float> soldiers = draws(RandomStream::Soldiers, 4);
  const std::vector<float> weapons = draws(RandomStream::Weapons, 4);
  EXPECT_NE(soldiers, weapons);
  Random::seed(7);
  EXPECT_EQ(Random::runSeed(), 7u);
  EXPECT_EQ(draws(RandomStream::Soldiers, 4), soldiers);
  Random::seed(8);
  EXPECT_NE(draws(RandomStream::Soldiers, 4), soldiers);
}

TEST(RandomTest, AStreamsStateMovesWithEachDrawOnly) {
  Random::seed(3);
  const std::uint64_t before = Random::state(RandomStream::Bot);
  // A draw from another stream must leave this state untouched.
  Random::value(RandomStream::Music);
  EXPECT_EQ(Random::state(RandomStream::Bot), before);
  Random::value(RandomStream::Bot);
  EXPECT_NE(Random::state(RandomStream::Bot), before);
}

TEST(RandomTest, RangesStayInsideTheirBounds) {
  Random::seed(11);
  bool sawMin = false, sawLast = false;
  for (int i = 0; i < 2000; ++i) {
    const int n = Random::range(RandomStream::Soldiers, -2, 3);
    ASSERT_GE(n, -2);
    ASSERT_LT(n, 3);
    sawMin |= n == -2;
    // The upper bound is excluded, so 2 is the last value of the range from -2 to 3.
    sawLast |= n == 2;
    const float f = Random::range(RandomStream::Soldiers, 0.94f, 1.f);
    ASSERT_GE(f, 0.94f);
    ASSERT_LT(f, 1.f);
    const float v = Random::value(RandomStream::Soldiers);
    ASSERT_GE(v, 0.f);
    ASSERT_LT(v, 1.f);
  }
  EXPECT_TRUE(sawMin && sawLast) << "both ends of an int range come up";
  // An empty or reversed range gives its first bound instead of failing.
  EXPECT_EQ(Random::range(RandomStream::Soldiers, 5, 5), 5);
  EXPECT_EQ(Random::range(RandomStream::Soldiers, 5, 1), 5);
  EXPECT_EQ(Random::range(RandomStream::Soldiers, 2.f, 2.f), 2.f);
}

}  // namespace
}  // namespace sl
