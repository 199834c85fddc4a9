#pragma once
#include <cstddef>
#include <memory>
#include <string>
#include <vector>

namespace sl {

// A sound held in memory as float PCM in [-1, 1], frames interleaved by channel.
// Clips are immutable once made and shared by every source that plays them.
class AudioClip {
public:
  // channels: 1 or 2; sampleRate in Hz (> 0); samples.size() a multiple of channels.
  AudioClip(std::string name, int channels, int sampleRate, std::vector<float> samples);

  const std::string& name() const { return name_; }
  int channels() const { return channels_; }
  int sampleRate() const { return sampleRate_; }
  std::size_t frames() const { return samples_.size() / static_cast<std::size_t>(channels_); }
  // Seconds at pitch 1.
  float lengthSeconds() const { return static_cast<float>(frames()) / static_cast<float>(sampleRate_); }
  const std::vector<float>& samples() const { return samples_; }

  // Channels averaged into one, for positional playback of stereo clips.
  std::vector<float> monoSamples() const;

private:
  std::string name_;
  int channels_;
  int sampleRate_;
  std::vector<float> samples_;
};

using ClipPtr = std::shared_ptr<const AudioClip>;

}  // namespace sl
