#pragma once
#include "platform/engine/FieldCodec.h"

namespace sl {

// How a weapon of the desktop weapon range reloads.
enum class ReloadType {
  // While the reload key is held; a full reload refills the magazine.
  Magazine = 0,
  // One cartridge at a time, running on until the magazine is full or the player fires or aims.
  Single = 1,
};

// Scene files write "Magazine" or "Single" (or the number).
template <>
struct FieldCodec<ReloadType> {
  static void read(const Json& j, ReloadType& v, LoadContext& c);
  static Json write(ReloadType v);
};

}  // namespace sl
