/*
 * Reads a reload type from its name or number but writes just the name, so a 1 is saved back as
 * "Single".
 */
#include "player/ReloadType.h"

#include "platform/engine/LoadContext.h"

namespace sl {

void FieldCodec<ReloadType>::read(const Json& j, ReloadType& v, LoadContext& c) {
  if (j == "Magazine" || j == 0) v = ReloadType::Magazine;
  else if (j == "Single" || j == 1) v = ReloadType::Single;
  else c.expected("\"Magazine\" or \"Single\"", j);
}

Json FieldCodec<ReloadType>::write(ReloadType v) { return v == ReloadType::Single ? "Single" : "Magazine"; }

}  // namespace sl
