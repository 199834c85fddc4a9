#pragma once
#include "platform/audio/AudioClip.h"
#include "platform/audio/SourceSettings.h"
#include "platform/engine/FieldCodec.h"

namespace sl {

// Scene files name clips: "clip": "GunShot" finds the clip in ClipLibrary::game(); null is
// no clip. An unknown name or an undecodable file fails the load naming both.
template <>
struct FieldCodec<ClipPtr> {
  static void read(const Json& j, ClipPtr& v, LoadContext& c);
  static Json write(const ClipPtr& v);
};

// "Logarithmic" or "Linear".
template <>
struct FieldCodec<RolloffMode> {
  static void read(const Json& j, RolloffMode& v, LoadContext& c);
  static Json write(RolloffMode v);
};

}  // namespace sl
