/*
 * Copies one of two texts into the Text beside it at each update, overwriting whatever else was
 * written there.
 */
#include "platform/ui/InputWording.h"

#include "platform/input/Input.h"

namespace sl {

void InputWording::reflect(Reflect<InputWording>& r) {
  r.field("touchText", &InputWording::touchText).field("desktopText", &InputWording::desktopText);
}

void InputWording::onUpdate() {
  if (Text* label = getComponent<Text>()) label->text = Input::touchInUse() ? touchText : desktopText;
}

}  // namespace sl
