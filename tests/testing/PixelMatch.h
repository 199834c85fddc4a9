#pragma once
#include <gtest/gtest.h>

#include <glm/vec4.hpp>

namespace sl::testing {

inline constexpr glm::u8vec4 kBlack{0, 0, 0, 255};
inline constexpr glm::u8vec4 kRed{255, 0, 0, 255};
inline constexpr glm::u8vec4 kGreen{0, 255, 0, 255};

// Red, green and blue each within `tolerance` of the expected pixel (alpha is not compared).
::testing::AssertionResult pixelNear(glm::u8vec4 actual, glm::u8vec4 expected, int tolerance);

}  // namespace sl::testing
