/*
 * Loads and saves a mixer's clip set by name, and ties a player to the frame loop: it is
 * registered with AnimationService from enable to disable, provided its object has an engine.
 */
#include "platform/anim/ClipPlayer.h"

#include "platform/anim/AnimationLibrary.h"
#include "platform/anim/AnimationService.h"
#include "platform/engine/Engine.h"

namespace sl {

void FieldCodec<ClipMixer>::read(const Json& j, ClipMixer& v, LoadContext& c) {
  if (j.is_null()) {
    v.setClips(nullptr);
    return;
  }
  if (!j.is_string()) c.expected("the name of a clip set", j);
  try {
    v.setClips(AnimationLibrary::clipSet(j.get<std::string>()));
  } catch (const ContentError& error) {
    c.fail("clip set \"" + j.get<std::string>() + "\": " + error.what());
  }
}

Json FieldCodec<ClipMixer>::write(const ClipMixer& v) { return v.clipSet() ? Json(v.clipSet()->name()) : Json(); }

void ClipPlayer::onEnable() {
  // The count is checked before clip 0 is asked for, since a set may be empty or absent; a clip
  // already playing runs on.
  if (playAutomatically && !mixer_.isPlaying() && mixer_.clipCount() > 0) mixer_.play(mixer_.clipName(0));
  if (Engine* engine = gameObject().engine()) engine->service<AnimationService>().add(this);
}

void ClipPlayer::onDisable() {
  if (Engine* engine = gameObject().engine()) engine->service<AnimationService>().remove(this);
}

}  // namespace sl
