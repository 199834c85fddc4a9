/*
 * Compares two pixels channel by channel for GoogleTest and shows both colours on failure.
 */
#include "testing/PixelMatch.h"

#include <cstdlib>

namespace sl::testing {

::testing::AssertionResult pixelNear(glm::u8vec4 actual, glm::u8vec4 expected, int tolerance) {
  // The limit is inclusive: 250 against 255 passes with a tolerance of 5 and fails with 4.
  for (int i = 0; i < 3; ++i)
    if (std::abs(int(actual[i]) - int(expected[i])) > tolerance)
      return ::testing::AssertionFailure()
             << "pixel (" << int(actual.r) << ", " << int(actual.g) << ", " << int(actual.b) << ") is not near ("
             << int(expected.r) << ", " << int(expected.g) << ", " << int(expected.b) << ")";
  return ::testing::AssertionSuccess();
}

}  // namespace sl::testing
