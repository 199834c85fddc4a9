#pragma once
#include <functional>
#include <vector>

#include <glm/vec3.hpp>

#include "platform/engine/Component.h"
#include "platform/engine/Reflect.h"
#include "platform/fps/HitRecord.h"

namespace sl {

// The hit points of a non-player character. Every source of damage (shots, explosions, other
// characters) goes through applyDamage; the hit that takes the hit points from above 0 to 0
// reports the death once, then the character drops into its dead pose.
class Damageable : public Component {
public:
  static void reflect(Reflect<Damageable>& r) {
    r.field("initialHitPoints", &Damageable::initialHitPoints)
        .field("behindDamageMultiplier", &Damageable::behindDamageMultiplier)
        .runtimeField("hitPoints", &Damageable::hitPoints)
        .runtimeField("attackedTime", &Damageable::attackedTime)
        .runtimeField("attacker", &Damageable::attacker)
        .runtimeField("attackerBehind", &Damageable::attackerBehind);
  }

  float initialHitPoints = 100.f;
  // Set from initialHitPoints when the character is created; reviving does not refill it.
  float hitPoints = 100.f;

  // The player's shots (not explosions) deal this much more while attackerBehind is set, and
  // may then take the hit points below 0.
  float behindDamageMultiplier = 1.5f;
  // Game time of the latest hit; long ago at the start, so no reaction window is open.
  float attackedTime = -16.f;
  // Who dealt the latest hit, when known.
  Ref<GameObject> attacker;
  // Written by the character's agent: its latest sight test found the player behind it.
  bool attackerBehind = false;

  bool isDead() const { return hitPoints <= 0.f; }
  // Whether this hit would take the last of the hit points (the player's shots from behind
  // count with behindDamageMultiplier, as applyDamage takes them).
  bool wouldKill(const HitRecord& hit) const;

  // A hit on an already dead character is ignored entirely. The dead pose turns the body away
  // from the hit's direction.
  void applyDamage(const HitRecord& hit);

  // Run on every hit of a living character, before its damage is taken off (the agent's
  // reaction reads the hit points the hit found), in the order added.
  using HitListener = std::function<void(Damageable&, const HitRecord&)>;
  void addHitListener(HitListener listener);
  // Run after the kill report, in the order added (the character's own death reactions).
  void addDeathListener(std::function<void(Damageable&)> listener);

  void onCreate() override;

private:
  bool fromBehind(const HitRecord& hit) const;
  // What the hit's damage comes to on this character, the multiplier from behind applied.
  float dealt(const HitRecord& hit) const;
  void die(const glm::vec3& attackDirection);

  std::vector<HitListener> hitListeners_;
  std::vector<std::function<void(Damageable&)>> deathListeners_;
};

}  // namespace sl
