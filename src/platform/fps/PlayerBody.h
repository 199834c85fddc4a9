#pragma once
#include "platform/audio/AudioClipCodec.h"
#include "platform/engine/Component.h"
#include "platform/engine/Reflect.h"
#include "platform/fps/HitRecord.h"

namespace sl {

// The player's hit points and death. When a hit takes the hit points below 1 the death handler
// ends slow motion, plays the death sound, lets go of every control and stops the sprint, fades
// the screen to black and finally reports the death to the game. What the living player does
// (aiming, using) is PlayerCharacter's.
class PlayerBody : public Component {
public:
  static void reflect(Reflect<PlayerBody>& r) {
    r.field("initialHitPoints", &PlayerBody::initialHitPoints)
        .field("deathSound", &PlayerBody::deathSound)
        .field("fadeSeconds", &PlayerBody::fadeSeconds)
        .nonNegative()
        .field("fallSeconds", &PlayerBody::fallSeconds)
        .nonNegative()
        .runtimeField("hitPoints", &PlayerBody::hitPoints)
        .runtimeField("lastHitTime", &PlayerBody::lastHitTime)
        .runtimeField("lastHitFrom", &PlayerBody::lastHitFrom)
        .runtimeField("deathTime", &PlayerBody::deathTime);
  }

  float initialHitPoints = 100.f;
  float hitPoints = 100.f;
  ClipPtr deathSound;
  // How long the screen takes to turn black, in unscaled seconds, once the view has fallen for
  // fallSeconds (the player camera tips the view to the ground meanwhile).
  float fadeSeconds = 1.2f;
  float fallSeconds = 0.f;
  // Game time of the death; long ago while alive.
  float deathTime = -1000.f;
  // Game time of the latest hit taken and where its attacker stood (the HUD points there).
  float lastHitTime = -1000.f;
  glm::vec3 lastHitFrom{0.f};

  bool isDead() const { return hitPoints < 1.f; }

  // A hit that finds the player already dead is ignored and does not run the handler again.
  void applyDamage(const HitRecord& hit);

  void onCreate() override;

private:
  void die();
};

}  // namespace sl
