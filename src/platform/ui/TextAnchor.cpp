/*
 * Converts a text alignment to layout fractions and to and from its name in JSON. All of it rests
 * on the enum's order, row by row from the upper left.
 */
#include "platform/ui/TextAnchor.h"

#include <array>

namespace sl {
namespace {

// Must keep the order of TextAnchor, since read and write use the index as the enum value.
constexpr std::array<const char*, 9> kNames = {"UpperLeft",  "UpperCenter",  "UpperRight",
                                               "MiddleLeft", "MiddleCenter", "MiddleRight",
                                               "LowerLeft",  "LowerCenter",  "LowerRight"};

}  // namespace

glm::vec2 textAnchorFraction(TextAnchor anchor) {
  const int i = static_cast<int>(anchor);
  // MiddleRight is 5: column 2 gives x = 1, row 1 gives y = 0.5.
  return {float(i % 3) * 0.5f, float(i / 3) * 0.5f};
}

void FieldCodec<TextAnchor>::read(const Json& j, TextAnchor& v, LoadContext& c) {
  if (j.is_string())
    for (size_t i = 0; i < kNames.size(); ++i)
      if (j.get<std::string>() == kNames[i]) {
        v = static_cast<TextAnchor>(i);
        return;
      }
  // Reached for non-strings and unknown names alike; v keeps its earlier value.
  c.expected(
      "an alignment (UpperLeft, UpperCenter, UpperRight, MiddleLeft, MiddleCenter, MiddleRight, "
      "LowerLeft, LowerCenter or LowerRight)",
      j);
}

Json FieldCodec<TextAnchor>::write(TextAnchor v) { return kNames[static_cast<size_t>(v)]; }

}  // namespace sl
