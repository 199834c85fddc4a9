/*
 * Names the fields through which the character list is filled from content; nonNegative() belongs
 * to the field named just before it, so price, fireInterval and both zoom limits carry it, while
 * damage and magazine do not.
 */
#include "menus/CharacterSelection.h"

namespace sl {

void Characters::reflect(Reflect<Characters>& r) {
  r.field("name", &Characters::name)
      .field("characterTemplate", &Characters::characterTemplate)
      .field("price", &Characters::price)
      .nonNegative()
      .field("unlock", &Characters::unlock)
      .field("weapon", &Characters::weapon)
      .field("damage", &Characters::damage)
      .field("fireInterval", &Characters::fireInterval)
      .nonNegative()
      .field("magazine", &Characters::magazine)
      .field("zoomMin", &Characters::zoomMin)
      .nonNegative()
      .field("zoomMax", &Characters::zoomMax)
      .nonNegative();
}

void CharacterSelection::reflect(Reflect<CharacterSelection>& r) {
  r.field("characters", &CharacterSelection::characters);
}

}  // namespace sl
