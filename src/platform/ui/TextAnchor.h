#pragma once
#include <glm/vec2.hpp>

#include "platform/engine/FieldCodec.h"

namespace sl {

// Where a label's text sits in its rectangle; written by name in content files ("MiddleCenter").
enum class TextAnchor {
  UpperLeft,
  UpperCenter,
  UpperRight,
  MiddleLeft,
  MiddleCenter,
  MiddleRight,
  LowerLeft,
  LowerCenter,
  LowerRight
};

// The anchor as fractions of the rectangle: x from the left, y from the top.
glm::vec2 textAnchorFraction(TextAnchor anchor);

template <>
struct FieldCodec<TextAnchor> {
  static void read(const Json& j, TextAnchor& v, LoadContext& c);
  static Json write(TextAnchor v);
};

}  // namespace sl
