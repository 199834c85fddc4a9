#include "platform/audio/AudioBackend.h"

#include <atomic>

#include "platform/audio/NullAudioBackend.h"
#include "platform/audio/OpenAlBackend.h"
#include "platform/engine/Log.h"

namespace sl {

std::unique_ptr<AudioBackend> AudioBackend::create(Output output) {
  if (output == Output::Device) {
    std::string reason;
    if (auto device = OpenAlBackend::open(reason)) return device;
    static std::atomic<bool> told{false};
    if (!told.exchange(true)) Log::warning(reason + "; the game runs without sound");
  }
  return std::make_unique<NullAudioBackend>();
}

VoiceReport AudioBackend::report(SourceId source, const SourceSettings& settings, const ListenerPose& listener,
                                 const VoiceState& voice) {
  VoiceReport r;
  r.source = source;
  r.clip = voice.clip;
  r.oneShot = voice.oneShot;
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
