#pragma once
#include <string>

#include "platform/engine/Component.h"
#include "platform/engine/Reflect.h"
#include "platform/fps/Damageable.h"
#include "platform/fps/HitRecord.h"

namespace sl {

// One hit collider of a character (head, torso, an arm, a leg): hits on it reach the
// character's damage component scaled by the part's multiplier, naming this part.
class BodyPartDamage : public Component {
public:
  static void reflect(Reflect<BodyPartDamage>& r) {
    r.field("part", &BodyPartDamage::part)
        .field("multiplier", &BodyPartDamage::multiplier)
        .field("character", &BodyPartDamage::character);
  }

  // "head", "torso", "arm", "leg": what the console's aim and the hit marker go by.
  std::string part = "torso";
  float multiplier = 1.f;
  // None: the damage component of the nearest parent.
  Ref<Damageable> character;

  Damageable* damageable() const;
  bool isHead() const { return part == "head"; }

  // The hit as it reaches the character: scaled by the multiplier, naming this part.
  HitRecord scaled(const HitRecord& hit) const;
  void applyDamage(const HitRecord& hit);
};

}  // namespace sl
