#include "platform/fps/BodyPartDamage.h"

namespace sl {

Damageable* BodyPartDamage::damageable() const {
  if (Damageable* set = character.get()) return set;
  return gameObject().getComponentInParent<Damageable>();
}

void BodyPartDamage::applyDamage(const HitRecord& hit) {
  Damageable* body = damageable();
  if (!body) return;
  HitRecord scaled = hit;
  scaled.damage = hit.damage * multiplier;
  scaled.bodyPart = &gameObject();
  body->applyDamage(scaled);
}

}  // namespace sl
