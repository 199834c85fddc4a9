#pragma once
#include <optional>
#include <unordered_map>

#include <AL/al.h>
#include <AL/alc.h>

#include "platform/audio/AudioBackend.h"

namespace sl {

// Sound through OpenAL Soft. Each voice is one AL source; a positional voice follows its
// source's position with the chosen roll-off, minimum and maximum distance and Doppler level,
// a voice of spatial blend 0 plays head-relative. Engine coordinates (left-handed, z forward)
// become OpenAL's right-handed ones by flipping z.
class OpenAlBackend : public AudioBackend {
public:
  // Opens the default device (ALSOFT_DRIVERS picks the driver). None when there is no device;
  // reason then says what OpenAL reported.
  static std::unique_ptr<OpenAlBackend> open(std::string& reason);
  ~OpenAlBackend() override;

  SourceId createSource() override;
  void destroySource(SourceId source) override;
  void updateSource(SourceId source, const SourceSettings& settings) override;
  void play(SourceId source, ClipPtr clip, float fromSeconds = 0.f) override;
  void playOneShot(SourceId source, ClipPtr clip, float volumeScale) override;
  void stop(SourceId source) override;
  bool isPlaying(SourceId source) const override;
  void setListener(const ListenerPose& pose) override;
  // Releases the AL sources of voices that have finished.
  void advance(float seconds) override;
  std::vector<VoiceReport> voices() const override;
  std::string description() const override;

private:
  struct Voice {
    ALuint al = 0;
    ClipPtr clip;
    float volumeScale = 1.f;
    std::uint64_t startOrder = 0;
  };
  struct Source {
    SourceSettings settings;
    std::optional<Voice> main;
    std::vector<Voice> oneShots;
  };
  // Positional playback needs a mono buffer; a stereo clip gets a downmix next to its original.
  struct ClipBuffers {
    ClipPtr clip;
    ALuint original = 0;
    ALuint mono = 0;
  };

  OpenAlBackend(ALCdevice* device, ALCcontext* context);
  Source* find(SourceId source);
  ALuint bufferFor(const ClipPtr& clip, bool positional);
  std::optional<Voice> startVoice(const Source& source, ClipPtr clip, float volumeScale, bool oneShot,
                                  float fromSeconds = 0.f);
  void apply(const Voice& voice, const SourceSettings& settings, bool oneShot) const;
  bool sounding(const Voice& voice) const;
  void release(Voice& voice);

  ALCdevice* device_;
  ALCcontext* context_;
  std::unordered_map<SourceId, Source> sources_;
  std::unordered_map<const AudioClip*, ClipBuffers> buffers_;
  ListenerPose listener_;
  SourceId nextId_ = 1;
  std::uint64_t nextOrder_ = 1;
};

}  // namespace sl
