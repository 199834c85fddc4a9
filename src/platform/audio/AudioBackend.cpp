/*
 * Builds the report of one voice by joining its source's settings with the voice's own state.
 */
#include "platform/audio/AudioBackend.h"

namespace sl {

VoiceReport AudioBackend::report(SourceId source, const SourceSettings& settings, const ListenerPose& listener,
                                 const VoiceState& voice) {
  VoiceReport r;
  r.source = source;
  r.clip = voice.clip;
  r.oneShot = voice.oneShot;
  // A one-shot plays once even on a looping source, so it never reports a loop.
  r.loop = !voice.oneShot && settings.loop;
  r.volume = settings.volume * voice.volumeScale;
  r.heardVolume = settings.heardVolume(listener.position) * voice.volumeScale;
  r.spatialBlend = settings.spatialBlend;
  r.position = settings.position;
  r.seconds = voice.seconds;
  r.startOrder = voice.startOrder;
  return r;
}

}  // namespace sl
