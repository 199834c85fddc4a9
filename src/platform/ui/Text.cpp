/*
 * Registers the label's fields by name, along with SetText as an operation that content bindings
 * can call.
 */
#include "platform/ui/Text.h"

namespace sl {

void Text::reflect(Reflect<Text>& r) {
  r.field("text", &Text::text)
      .field("color", &Text::color)
      .field("fontSize", &Text::fontSize)
      .field("alignment", &Text::alignment)
      .field("wrap", &Text::wrap)
      .op("SetText", &Text::SetText);
}

}  // namespace sl
