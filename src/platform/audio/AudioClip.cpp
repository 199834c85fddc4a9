#include "platform/audio/AudioClip.h"

#include <algorithm>
#include <cassert>
#include <cmath>

namespace sl {

AudioClip::AudioClip(std::string name, int channels, int sampleRate, std::vector<float> samples)
    : name_(std::move(name)), channels_(channels), sampleRate_(sampleRate), pcm_(samples.size()) {
  assert(channels_ == 1 || channels_ == 2);
  assert(sampleRate_ > 0);
  assert(pcm_.size() % static_cast<std::size_t>(channels_) == 0);
  // Full scale is 2^15, so a 16-bit source comes back exactly; +1 is one step short of it.
  for (std::size_t i = 0; i < pcm_.size(); ++i)
    pcm_[i] = static_cast<std::int16_t>(std::clamp(std::lround(samples[i] * kFullScale), -32768L, 32767L));
}

std::vector<std::int16_t> AudioClip::monoPcm() const {
  if (channels_ == 1) return pcm_;
  std::vector<std::int16_t> mono(frames());
  for (std::size_t i = 0; i < mono.size(); ++i)
    mono[i] = static_cast<std::int16_t>((pcm_[2 * i] + pcm_[2 * i + 1]) / 2);
  return mono;
}

}  // namespace sl
