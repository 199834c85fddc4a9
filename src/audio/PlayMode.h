#pragma once
#include <cstdint>

#include "platform/engine/FieldCodec.h"

namespace sl {

// How a music list would be walked. Kept for designers; playback does not consult it.
enum class PlayMode : int32_t { Order = 0, Random = 1 };

// Scene files write "Order" or "Random" (or the number).
template <>
struct FieldCodec<PlayMode> {
  static void read(const Json& j, PlayMode& v, LoadContext& c);
  static Json write(PlayMode v);
};

}  // namespace sl
