/*
 * Checks the suggestions offered for a mistyped name: how close a choice must be, how many are
 * given and in which order, and how didYouMean words them.
 */
#include <gtest/gtest.h>

#include "platform/engine/NearestNames.h"

namespace sl {
namespace {

TEST(NearestNamesTest, NamesTheFewClosestChoicesAndNoneThatAreFar) {
  const std::vector<std::string> fields = {"waypoints", "waitSeconds", "walkSpeed", "followFx2", "target"};
  struct Case {
    const char* word;
    std::vector<std::string> nearest;
  };
  const Case cases[] = {
      {"waypoint", {"waypoints"}},
      {"WalkSpeed", {"walkSpeed"}},  // case aside
      {"waitSecond", {"waitSeconds"}},
      {"tagret", {"target"}},  // two letters swapped are two changes
      {"colour", {}},
      {"", {}},
  };
  for (const Case& c : cases) EXPECT_EQ(nearestNames(c.word, fields), c.nearest) << c.word;
}

TEST(NearestNamesTest, AllowsAThirdOfALongWordAndTwoLettersOfAShortOne) {
  // Nine letters allow three changes; a fourth is another name.
  EXPECT_EQ(nearestNames("abcdefxyz", {"abcdefghi"}), std::vector<std::string>{"abcdefghi"});
  EXPECT_TRUE(nearestNames("abcdewxyz", {"abcdefghi"}).empty());
  EXPECT_EQ(nearestNames("Bx", {"Box"}), std::vector<std::string>{"Box"});
  // Four changes are needed, over the two a short word is allowed.
  EXPECT_TRUE(nearestNames("Cube", {"Box"}).empty());
}

TEST(NearestNamesTest, KeepsTheNearestFirstAndTheChoicesOrderAmongEquals) {
  // All five are one change away, so the first three in the given order are kept.
  EXPECT_EQ(nearestNames("Cube", {"Tube", "Cubes", "Cub", "Cube2", "Lube"}),
            (std::vector<std::string>{"Tube", "Cubes", "Cub"}));
  EXPECT_EQ(didYouMean("Tree2", {"Tree", "Pine", "Trees"}), "; did you mean \"Tree\" or \"Trees\"?");
  // Cube and Cup are one change away and Tube is two, so Cup moves ahead of Tube despite the order
  // given.
  EXPECT_EQ(didYouMean("Cub", {"Cube", "Tube", "Cup"}), "; did you mean \"Cube\", \"Cup\" or \"Tube\"?");
  EXPECT_EQ(didYouMean("Zzz", {"Box"}), "");
}

}  // namespace
}  // namespace sl
