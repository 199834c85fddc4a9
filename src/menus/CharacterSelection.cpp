/*
 * Binds the character list and the fields of its entries to string keys; renaming a member does
 * not change its key.
 */
#include "menus/CharacterSelection.h"

namespace sl {

void Characters::reflect(Reflect<Characters>& r) {
  r.field("name", &Characters::name)
      .field("characterTemplate", &Characters::characterTemplate)
      .field("price", &Characters::price)
      .field("unlock", &Characters::unlock);
}

void CharacterSelection::reflect(Reflect<CharacterSelection>& r) {
  r.field("characters", &CharacterSelection::characters);
}

}  // namespace sl
