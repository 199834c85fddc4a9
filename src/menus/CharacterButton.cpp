/*
 * Reflects btnCharacter under the key of the same name.
 */
#include "menus/CharacterButton.h"

namespace sl {

void CharacterButton::reflect(Reflect<CharacterButton>& r) { r.field("btnCharacter", &CharacterButton::btnCharacter); }

}  // namespace sl
