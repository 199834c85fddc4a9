#pragma once
#include <memory>
#include <string>
#include <vector>

#include "platform/anim/ClipMixer.h"
#include "platform/engine/Component.h"
#include "platform/engine/Reflect.h"

namespace sl {

// Scene files name the clip set ("clips": "TestBench"); setting the field takes its clips at once.
template <>
struct FieldCodec<ClipMixer> {
  static void read(const Json& j, ClipMixer& v, LoadContext& c);
  static Json write(const ClipMixer& v);
};

// A model's named clips, played one at a time or cross-faded by name. AnimationService advances
// it once a frame by the scaled delta time.
class ClipPlayer : public Component {
public:
  static void reflect(Reflect<ClipPlayer>& r) {
    r.field("clips", &ClipPlayer::mixer_).field("playAutomatically", &ClipPlayer::playAutomatically);
  }

  // Plays the first clip whenever the component is enabled with nothing playing.
  bool playAutomatically = true;

  void setClips(std::shared_ptr<const ClipSet> clips) { mixer_.setClips(std::move(clips)); }
  const ClipMixer& mixer() const { return mixer_; }

  int clipCount() const { return mixer_.clipCount(); }
  const std::string& clipName(int index) const { return mixer_.clipName(index); }
  std::vector<std::string> clipNames() const { return mixer_.clipNames(); }

  void play(const std::string& clip) { mixer_.play(clip); }
  void crossFade(const std::string& clip, float fadeSeconds = ClipMixer::kDefaultFadeSeconds) {
    mixer_.crossFade(clip, fadeSeconds);
  }
  void stop() { mixer_.stop(); }

  bool isPlaying() const { return mixer_.isPlaying(); }
  bool isPlaying(const std::string& clip) const { return mixer_.isPlaying(clip); }
  const std::string& currentClip() const { return mixer_.currentClip(); }
  float weight(const std::string& clip) const { return mixer_.weight(clip); }
  float normalizedTime(const std::string& clip) const { return mixer_.normalizedTime(clip); }

  void onEnable() override;
  void onDisable() override;

  // One frame of `deltaSeconds` scaled seconds; called by AnimationService.
  void advance(float deltaSeconds) { mixer_.update(deltaSeconds); }

private:
  ClipMixer mixer_;
};

}  // namespace sl
