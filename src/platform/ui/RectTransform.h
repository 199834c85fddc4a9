#pragma once
#include <glm/vec2.hpp>

#include "platform/engine/Component.h"
#include "platform/ui/ScreenRect.h"

namespace sl {

// Where a widget lies inside its parent's rectangle, in the canvas's UI units. The anchors are
// fractions of the parent (0, 0 bottom-left to 1, 1 top-right): equal anchors pin the widget to a
// point with a size of `sizeDelta`; apart, they stretch it with the parent and `sizeDelta` adds
// to the stretched size. `anchoredPosition` moves the widget's pivot (a fraction of its own
// rectangle) away from the anchors' pivot point. An object without one fills its parent.
class RectTransform : public Component {
public:
  static void reflect(Reflect<RectTransform>& r);

  glm::vec2 anchorMin{0.5f};
  glm::vec2 anchorMax{0.5f};
  glm::vec2 pivot{0.5f};
  glm::vec2 anchoredPosition{0.f};
  glm::vec2 sizeDelta{100.f};
  // A window's panel that must stay whole on any screen: never larger than its parent less
  // `fitMargin` on every side, and moved in to lie within that margin. What it holds reflows
  // (see GridLayout) or stretches with it.
  bool shrinkToFit = false;
  float fitMargin = 0.f;

  // Inside a parent rectangle in pixels, with `scale` pixels per UI unit.
  ScreenRect rectIn(const ScreenRect& parent, float scale) const;

  // An object's rectangle on a screen of that size, through the rectangles of its ancestors up
  // to its canvas (the whole screen, scaled by the canvas). Without a canvas the scale is 1.
  static ScreenRect screenRect(const GameObject& object, glm::vec2 screenSize);
};

}  // namespace sl
