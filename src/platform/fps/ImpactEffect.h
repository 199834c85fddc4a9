#pragma once
#include <string>

#include <glm/vec4.hpp>

#include "platform/audio/AudioClipCodec.h"
#include "platform/engine/Reflect.h"

namespace sl {

// What a shot leaves where it strikes one kind of surface: a puff of particles thrown back out
// of the surface, a mark on it, and a sound.
struct ImpactEffect {
  static void reflect(Reflect<ImpactEffect>& r) {
    r.field("surface", &ImpactEffect::surface)
        .field("particleCount", &ImpactEffect::particleCount)
        .field("particleColor", &ImpactEffect::particleColor)
        .field("particleSize", &ImpactEffect::particleSize)
        .field("particleSpeed", &ImpactEffect::particleSpeed)
        .field("markSize", &ImpactEffect::markSize)
        .field("markColor", &ImpactEffect::markColor)
        .field("sound", &ImpactEffect::sound)
        .field("volume", &ImpactEffect::volume);
  }

  // The ImpactSurface name this effect is for; "default" serves every surface not listed.
  std::string surface = "default";
  int particleCount = 8;
  glm::vec4 particleColor{0.6f, 0.58f, 0.52f, 1.f};
  float particleSize = 0.05f;
  float particleSpeed = 2.5f;
  // Width of the mark in units; 0 leaves none (objects tagged "NoHitMark" never get one).
  float markSize = 0.08f;
  glm::vec4 markColor{0.08f, 0.07f, 0.06f, 1.f};
  ClipPtr sound;
  float volume = 1.f;
};

}  // namespace sl
