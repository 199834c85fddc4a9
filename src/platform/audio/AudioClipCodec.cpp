/*
 * Reads and writes clip and rolloff fields of scene files. A clip is stored by name alone and
 * looked up in the game's library on reading.
 */
#include "platform/audio/AudioClipCodec.h"

#include <stdexcept>

#include "platform/audio/ClipLibrary.h"

namespace sl {

void FieldCodec<ClipPtr>::read(const Json& j, ClipPtr& v, LoadContext& c) {
  if (j.is_null()) {
    v.reset();
    return;
  }
  if (!j.is_string()) c.expected("an audio clip name", j);
  const std::string name = j.get<std::string>();
  // The lookup fills a local, so v is not touched before the search has finished.
  ClipPtr clip;
  try {
    clip = ClipLibrary::game().find(name);
  } catch (const std::runtime_error& error) {
    // Adds the clip's name to the library's error; a clip that is merely absent comes back null
    // and is reported below.
    c.fail("audio clip \"" + name + "\" cannot be read: " + error.what());
  }
  if (!clip)
    c.fail("no audio clip named \"" + name + "\" (looked for " + name + ".wav and " + name +
           ".ogg in the sound folders)");
  v = std::move(clip);
}

// No clip is written as null, which read turns back into an empty pointer.
Json FieldCodec<ClipPtr>::write(const ClipPtr& v) { return v ? Json(v->name()) : Json(); }

void FieldCodec<RolloffMode>::read(const Json& j, RolloffMode& v, LoadContext& c) {
  if (j == "Logarithmic") v = RolloffMode::Logarithmic;
  else if (j == "Linear") v = RolloffMode::Linear;
  else c.expected("\"Logarithmic\" or \"Linear\"", j);
}

Json FieldCodec<RolloffMode>::write(RolloffMode v) { return v == RolloffMode::Linear ? "Linear" : "Logarithmic"; }

}  // namespace sl
