#pragma once
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace sl {

// A sound held in memory as 16-bit PCM, frames interleaved by channel: the depth it is played at,
// and half the room float samples take. Clips are immutable once made and shared by every source
// that plays them.
class AudioClip {
public:
  // channels: 1 or 2; sampleRate in Hz (> 0); samples in [-1, 1] (beyond is clipped), their
  // count a multiple of channels.
  AudioClip(std::string name, int channels, int sampleRate, std::vector<float> samples);

  const std::string& name() const { return name_; }
  int channels() const { return channels_; }
  int sampleRate() const { return sampleRate_; }
  std::size_t frames() const { return pcm_.size() / static_cast<std::size_t>(channels_); }
  // Seconds at pitch 1.
  float lengthSeconds() const { return static_cast<float>(frames()) / static_cast<float>(sampleRate_); }
  const std::vector<std::int16_t>& pcm() const { return pcm_; }
  std::size_t sampleCount() const { return pcm_.size(); }
  // The sample at `index` (below sampleCount()) in [-1, 1).
  float sample(std::size_t index) const { return static_cast<float>(pcm_[index]) / kFullScale; }

  // Channels averaged into one, for positional playback of stereo clips.
  std::vector<std::int16_t> monoPcm() const;

private:
  std::string name_;
  int channels_;
  int sampleRate_;
  static constexpr float kFullScale = 32768.f;
  std::vector<std::int16_t> pcm_;
};

using ClipPtr = std::shared_ptr<const AudioClip>;

}  // namespace sl
