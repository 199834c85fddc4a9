/*
 * Holds one sound's PCM samples and mixes stereo down to mono on request.
 */
#include "platform/audio/AudioClip.h"

#include <cassert>

namespace sl {

AudioClip::AudioClip(std::string name, int channels, int sampleRate, std::vector<float> samples)
    : name_(std::move(name)), channels_(channels), sampleRate_(sampleRate), samples_(std::move(samples)) {
  assert(channels_ == 1 || channels_ == 2);
  assert(sampleRate_ > 0);
  assert(samples_.size() % static_cast<std::size_t>(channels_) == 0);
}

std::vector<float> AudioClip::monoSamples() const {
  if (channels_ == 1) return samples_;
  std::vector<float> mono(frames());
  // Frame i lies at 2i and 2i + 1. Halving the sum keeps it in range: 1.0 and 0.5 give 0.75.
  for (std::size_t i = 0; i < mono.size(); ++i) mono[i] = 0.5f * (samples_[2 * i] + samples_[2 * i + 1]);
  return mono;
}

}  // namespace sl
