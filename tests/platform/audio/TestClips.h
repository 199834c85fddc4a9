#pragma once
#include <cmath>
#include <numbers>
#include <string>

#include "platform/audio/AudioClip.h"

namespace sl::testing {

// A mono sine of exactly `seconds` at 1 kHz sampling, so lengths are exact in tests.
inline ClipPtr toneClip(const std::string& name, float seconds, float hz = 110.f, int sampleRate = 1000) {
  std::vector<float> samples(static_cast<std::size_t>(std::lround(seconds * static_cast<float>(sampleRate))));
  for (std::size_t i = 0; i < samples.size(); ++i)
    samples[i] =
        0.5f * std::sin(2.f * std::numbers::pi_v<float> * hz * static_cast<float>(i) / static_cast<float>(sampleRate));
  return std::make_shared<AudioClip>(name, 1, sampleRate, std::move(samples));
}

}  // namespace sl::testing
