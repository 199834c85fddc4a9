#pragma once
#include <glm/vec3.hpp>

#include "platform/audio/AudioBackend.h"
#include "platform/audio/AudioClipCodec.h"
#include "platform/engine/Component.h"
#include "platform/engine/Reflect.h"

namespace sl {

class AudioService;

// A sound emitter on an object: one main clip (play restarts it) plus any number of one-shots
// playing over each other. It sounds from the object's world position, moving with it. Field
// changes take effect at the end of the frame, or at once on the next play. Disabling the
// component or deactivating its object silences it.
class AudioSource : public Component {
public:
  static void reflect(Reflect<AudioSource>& r) {
    r.field("clip", &AudioSource::clip)
        .field("volume", &AudioSource::volume)
        .field("pitch", &AudioSource::pitch)
        .field("loop", &AudioSource::loop)
        .field("spatialBlend", &AudioSource::spatialBlend)
        .field("dopplerLevel", &AudioSource::dopplerLevel)
        .field("rolloffMode", &AudioSource::rolloffMode)
        .field("minDistance", &AudioSource::minDistance)
        .nonNegative()
        .field("maxDistance", &AudioSource::maxDistance)
        .nonNegative()
        .field("bypassEffects", &AudioSource::bypassEffects)
        .field("bypassListenerEffects", &AudioSource::bypassListenerEffects)
        .field("bypassReverbZones", &AudioSource::bypassReverbZones)
        .field("playOnEnable", &AudioSource::playOnEnable)
        .field("music", &AudioSource::music)
        .op("Play", &AudioSource::play)
        .op("Stop", &AudioSource::stop);
  }

  ClipPtr clip;
  float volume = 1.f;        // [0, 1]
  float pitch = 1.f;         // playback rate, clamped to [0.01, 3]; also shortens or lengthens the clip
  bool loop = false;         // the main clip only
  float spatialBlend = 0.f;  // 0 = in the head (music, UI), 1 = fully positional
  float dopplerLevel = 1.f;
  RolloffMode rolloffMode = RolloffMode::Logarithmic;
  float minDistance = 1.f;    // full volume within it
  float maxDistance = 500.f;  // silence (linear) or the quietest level (logarithmic) from here on
  bool bypassEffects = false;
  bool bypassListenerEffects = false;
  bool bypassReverbZones = false;
  bool playOnEnable = false;  // plays the clip each time the component becomes enabled
  bool music = false;         // heard at the service's music volume; otherwise at its effects volume

  // Plays clip from its start. Nothing plays without a clip; a warning when the component is
  // not active and enabled.
  void play();
  // Plays a clip once over whatever plays, at volume × volumeScale, with this source's settings
  // at the moment; stop() ends it too.
  void playOneShot(ClipPtr oneShot, float volumeScale = 1.f);
  void stop();
  // The main clip or a one-shot is still sounding.
  bool isPlaying() const;

  // A temporary object named "Clip at point" at position, playing clip once, fully positional,
  // at volume; it removes itself once the clip has played. None without a running engine or clip.
  static AudioSource* playClipAtPoint(ClipPtr clip, const glm::vec3& position, float volume = 1.f);

  // What the backend is given: the fields, the world position and velocity.
  SourceSettings settings() const;
  // Zero while disabled.
  SourceId sourceId() const { return id_; }

  void onEnable() override;
  void onDisable() override;

private:
  friend class AudioService;

  bool ready(const char* action) const;

  AudioService* service_ = nullptr;
  SourceId id_ = 0;
  std::size_t slot_ = 0;  // index in the service's source list while attached
  glm::vec3 velocity_{0.f};
  glm::vec3 lastPosition_{0.f};
  bool removeObjectWhenDone_ = false;
};

}  // namespace sl
