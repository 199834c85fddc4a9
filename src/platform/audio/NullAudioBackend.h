#pragma once
#include <optional>
#include <unordered_map>

#include "platform/audio/AudioBackend.h"

namespace sl {

// Plays nothing aloud but keeps exact account of what would be heard: voices advance by the
// frame time times their pitch, and a one-shot or non-looping clip ends once its length has
// played. Headless runs and tests use it to ask what plays, where, and how loud.
class NullAudioBackend : public AudioBackend {
public:
  SourceId createSource() override;
  void destroySource(SourceId source) override;
  void updateSource(SourceId source, const SourceSettings& settings) override;
  void play(SourceId source, ClipPtr clip, float fromSeconds = 0.f) override;
  void playOneShot(SourceId source, ClipPtr clip, float volumeScale) override;
  void stop(SourceId source) override;
  bool isPlaying(SourceId source) const override;
  void setListener(const ListenerPose& pose) override { listener_ = pose; }
  void advance(float seconds) override;
  std::vector<VoiceReport> voices() const override;
  std::string description() const override { return "silent"; }

private:
  struct Voice {
    ClipPtr clip;
    double seconds = 0.0;
    float volumeScale = 1.f;
    std::uint64_t startOrder = 0;
  };
  struct Source {
    SourceSettings settings;
    std::optional<Voice> main;
    std::vector<Voice> oneShots;
  };

  Source* find(SourceId source);

  std::unordered_map<SourceId, Source> sources_;
  ListenerPose listener_;
  SourceId nextId_ = 1;
  std::uint64_t nextOrder_ = 1;
};

}  // namespace sl
