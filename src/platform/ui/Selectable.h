#pragma once
#include <glm/vec4.hpp>

#include "platform/engine/Component.h"

namespace sl {

// What buttons and sliders share: the interactable flag and the tints they are drawn with.
class Selectable : public Component {
public:
  bool interactable = true;
  // Multiplied onto the widget's own colours in each state.
  glm::vec4 normalColor{1.f};
  // Above 1 brightens: a hovered button lights up rather than dimming like a pressed one.
  glm::vec4 highlightedColor{1.18f, 1.18f, 1.18f, 1.f};
  glm::vec4 pressedColor{0.7f, 0.7f, 0.7f, 1.f};
  glm::vec4 disabledColor{0.6f, 0.6f, 0.6f, 0.5f};

  // Interactable, enabled, active in the hierarchy and under no disabled canvas: only then do
  // the pointer, touches and the console reach it.
  bool isInteractive() const;

protected:
  template <class T>
  static void reflectSelectable(Reflect<T>& r) {
    r.field("interactable", &Selectable::interactable)
        .field("normalColor", &Selectable::normalColor)
        .field("highlightedColor", &Selectable::highlightedColor)
        .field("pressedColor", &Selectable::pressedColor)
        .field("disabledColor", &Selectable::disabledColor);
  }
};

}  // namespace sl
