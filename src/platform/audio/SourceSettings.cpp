/*
 * Computes playback rate and loudness from clamped settings, so that out-of-range values still
 * give bounded gains.
 */
#include "platform/audio/SourceSettings.h"

#include <algorithm>

#include <glm/geometric.hpp>

namespace sl {

float SourceSettings::playbackRate() const { return std::clamp(pitch, kMinPitch, kMaxPitch); }

float SourceSettings::distanceGain(float distance) const {
  float nearest = std::max(minDistance, 0.f);
  float farthest = std::max(maxDistance, nearest);
  if (distance <= nearest) return 1.f;
  if (rolloff == RolloffMode::Linear) {
    // Equal distances would divide by zero; the sound cuts straight to silence instead.
    if (farthest <= nearest) return 0.f;
    return std::clamp(1.f - (distance - nearest) / (farthest - nearest), 0.f, 1.f);
  }
  if (nearest <= 0.f) return 0.f;
  // With distances 2 and 10, a listener at 4 gets 0.5, and one at 50 gets 2 / 10 = 0.2.
  return nearest / std::min(distance, farthest);
}

float SourceSettings::heardVolume(const glm::vec3& listenerPosition) const {
  float blend = std::clamp(spatialBlend, 0.f, 1.f);
  float gain = distanceGain(glm::distance(position, listenerPosition));
  // Volume 0.8, blend 0.5 and gain 0.5 give 0.8 * 0.75 = 0.6.
  return std::max(volume, 0.f) * (1.f - blend + blend * gain);
}

}  // namespace sl
