#pragma once
#include "platform/engine/Component.h"
#include "platform/engine/Reflect.h"
#include "platform/ui/Button.h"

namespace sl {

// Marks a character button of the character selection screen; the screen's controller gives
// it its click listener. Every character's button is an instance of one template.
class CharacterButton : public Component {
public:
  static void reflect(Reflect<CharacterButton>& r);

  Ref<Button> btnCharacter;
};

}  // namespace sl
