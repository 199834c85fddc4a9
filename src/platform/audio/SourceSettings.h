#pragma once
#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

namespace sl {

// How loudness falls with distance for a positional source.
// Logarithmic: minDistance / distance beyond minDistance, held at its value past maxDistance.
// Linear: full volume up to minDistance, falling in a straight line to silence at maxDistance.
enum class RolloffMode { Logarithmic, Linear };

// Everything a backend needs to sound one source, in world units and engine coordinates.
struct SourceSettings {
  float volume = 1.f;        // [0, 1]
  float pitch = 1.f;         // playback rate; backends clamp it to [kMinPitch, kMaxPitch]
  bool loop = false;         // the main clip only; one-shots never loop
  float spatialBlend = 0.f;  // 0 = heard in the head, unattenuated; 1 = fully positional
  float dopplerLevel = 1.f;  // 0 = no Doppler shift, 1 = physical
  RolloffMode rolloff = RolloffMode::Logarithmic;
  float minDistance = 1.f;
  float maxDistance = 500.f;
  // The mixer has no effect chain, listener filters or reverb zones; the flags are carried so
  // that content can state them and a backend with effects can honour them.
  bool bypassEffects = false;
  bool bypassListenerEffects = false;
  bool bypassReverbZones = false;
  glm::vec3 position{0.f};
  glm::vec3 velocity{0.f};  // units per second, for Doppler

  static constexpr float kMinPitch = 0.01f;
  static constexpr float kMaxPitch = 3.f;

  float playbackRate() const;
  // Distance attenuation alone, in [0, 1], for a source at this distance from the listener.
  float distanceGain(float distance) const;
  // Volume as heard by a listener at that position: volume × the blend of 1 and distanceGain.
  float heardVolume(const glm::vec3& listenerPosition) const;
};

struct ListenerPose {
  glm::vec3 position{0.f};
  glm::quat rotation{1.f, 0.f, 0.f, 0.f};
  glm::vec3 velocity{0.f};
};

}  // namespace sl
