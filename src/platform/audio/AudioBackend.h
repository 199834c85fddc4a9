#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/audio/AudioClip.h"
#include "platform/audio/SourceSettings.h"

namespace sl {

using SourceId = std::uint32_t;

// One sound being heard: a source's main clip or one of its one-shots.
struct VoiceReport {
  SourceId source = 0;
  ClipPtr clip;
  bool oneShot = false;
  bool loop = false;
  float volume = 0.f;       // the source's volume times the one-shot's scale
  float heardVolume = 0.f;  // volume after distance attenuation at the listener
  float spatialBlend = 0.f;
  glm::vec3 position{0.f};
  float seconds = 0.f;           // playback position in the clip
  std::uint64_t startOrder = 0;  // larger = started later
};

// Where sound goes. A source has one main voice (play restarts it) and any number of
// overlapping one-shots; changing its settings applies to all of them. Main thread only.
class AudioBackend {
public:
  virtual ~AudioBackend() = default;

  virtual SourceId createSource() = 0;
  // Stops every voice of the source.
  virtual void destroySource(SourceId source) = 0;
  virtual void updateSource(SourceId source, const SourceSettings& settings) = 0;
  // Starts clip as the main voice, replacing what the main voice played, `fromSeconds` into
  // the clip (0 = its beginning).
  virtual void play(SourceId source, ClipPtr clip, float fromSeconds = 0.f) = 0;
  // Starts clip once alongside whatever already plays; volumeScale multiplies the source volume.
  virtual void playOneShot(SourceId source, ClipPtr clip, float volumeScale) = 0;
  // Silences the main voice and the one-shots.
  virtual void stop(SourceId source) = 0;
  virtual bool isPlaying(SourceId source) const = 0;

  virtual void setListener(const ListenerPose& pose) = 0;
  // Called once per frame with the unscaled frame time: sound runs on while the game is paused.
  virtual void advance(float seconds) = 0;

  virtual std::vector<VoiceReport> voices() const = 0;
  // "silent" or the device that plays, for the log.
  virtual std::string description() const = 0;

protected:
  struct VoiceState {
    const ClipPtr& clip;
    float volumeScale;
    bool oneShot;
    float seconds;
    std::uint64_t startOrder;
  };
  static VoiceReport report(SourceId source, const SourceSettings& settings, const ListenerPose& listener,
                            const VoiceState& voice);
};

}  // namespace sl
