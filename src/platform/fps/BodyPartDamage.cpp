/*
 * Passes a hit on one body part to the character's damage component, scaled.
 */
#include "platform/fps/BodyPartDamage.h"

namespace sl {

Damageable* BodyPartDamage::damageable() const {
  if (Damageable* set = character.get()) return set;
  return gameObject().getComponentInParent<Damageable>();
}

HitRecord BodyPartDamage::scaled(const HitRecord& hit) const {
  HitRecord out = hit;
  out.damage = hit.damage * multiplier;
  out.bodyPart = &gameObject();
  return out;
}

void BodyPartDamage::applyDamage(const HitRecord& hit) {
  // With neither a set character nor a damageable parent, the hit has no effect.
  if (Damageable* body = damageable()) body->applyDamage(scaled(hit));
}

}  // namespace sl
