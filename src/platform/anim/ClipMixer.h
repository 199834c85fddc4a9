#pragma once
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "platform/anim/ClipSet.h"

namespace sl {

// Plays the named clips of a ClipSet: one alone, or several blended by weight while a cross-fade
// runs. Without a clip set it has no clips and every call does nothing.
class ClipMixer {
public:
  static constexpr float kDefaultFadeSeconds = 0.3f;

  ClipMixer() = default;
  explicit ClipMixer(std::shared_ptr<const ClipSet> clips);

  // Stops everything and takes the new clips.
  void setClips(std::shared_ptr<const ClipSet> clips);
  const std::shared_ptr<const ClipSet>& clipSet() const { return clips_; }

  int clipCount() const;
  const std::string& clipName(int index) const;  // empty out of range
  std::vector<std::string> clipNames() const;    // in the clip set's order

  // `clip` alone at full weight, every other clip stopped; it starts from its beginning unless
  // it is already playing. An unknown name is logged once and changes nothing.
  void play(const std::string& clip);
  // Fades `clip` in and every other clip out over `fadeSeconds` (0 acts as play); a clip that is
  // not playing starts from its beginning.
  void crossFade(const std::string& clip, float fadeSeconds = kDefaultFadeSeconds);
  void stop();

  // A non-looping clip stops playing at its end and holds its last pose there.
  bool isPlaying() const;
  bool isPlaying(const std::string& clip) const;
  const std::string& currentClip() const;  // the clip last played or faded to; empty before
  float weight(const std::string& clip) const;
  float normalizedTime(const std::string& clip) const;  // 0 to 1 for one-shots; counts loops otherwise

  void update(float deltaSeconds);

private:
  struct ClipRun {
    bool playing = false;
    float time = 0.f;  // normalised
    float weight = 0.f;
    float targetWeight = 0.f;
    float fadeRate = 0.f;  // weight per second toward targetWeight
  };

  int indexFor(const std::string& clip) const;  // warns once when unknown

  std::shared_ptr<const ClipSet> clips_;
  std::vector<ClipRun> runs_;
  int current_ = -1;
  mutable std::set<std::string> warned_;
};

}  // namespace sl
