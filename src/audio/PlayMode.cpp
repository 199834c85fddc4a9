/*
 * Converts PlayMode to and from scene JSON, accepting name or number but writing only the name.
 */
#include "audio/PlayMode.h"

namespace sl {

void FieldCodec<PlayMode>::read(const Json& j, PlayMode& v, LoadContext& c) {
  if (j == "Order" || j == 0) v = PlayMode::Order;
  else if (j == "Random" || j == 1) v = PlayMode::Random;
  else c.expected("\"Order\" or \"Random\"", j);
}

Json FieldCodec<PlayMode>::write(PlayMode v) { return v == PlayMode::Random ? "Random" : "Order"; }

}  // namespace sl
