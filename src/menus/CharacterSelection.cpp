#include "menus/CharacterSelection.h"

namespace sl {

void Characters::reflect(Reflect<Characters>& r) {
  r.field("name", &Characters::name)
      .field("characterTemplate", &Characters::characterTemplate)
      .field("price", &Characters::price)
      .field("unlock", &Characters::unlock)
      .field("weapon", &Characters::weapon)
      .field("damage", &Characters::damage)
      .field("fireInterval", &Characters::fireInterval)
      .field("magazine", &Characters::magazine)
      .field("zoomMin", &Characters::zoomMin)
      .field("zoomMax", &Characters::zoomMax);
}

void CharacterSelection::reflect(Reflect<CharacterSelection>& r) {
  r.field("characters", &CharacterSelection::characters);
}

}  // namespace sl
