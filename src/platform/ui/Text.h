#pragma once
#include <string>

#include <glm/vec4.hpp>

#include "platform/engine/Component.h"
#include "platform/ui/TextAnchor.h"

namespace sl {

// A text label, drawn in the UI font. Lines break at "\n", and with `wrap` also between words
// where a line would run past the label's width.
class Text : public Component {
public:
  static void reflect(Reflect<Text>& r);

  std::string text;
  glm::vec4 color{1.f};
  // Height of a line in UI units; scaled with the canvas.
  float fontSize = 24.f;
  TextAnchor alignment = TextAnchor::UpperLeft;
  bool wrap = false;

  // For operations bound in content files (a button that changes a label).
  void SetText(std::string value) { text = std::move(value); }
};

}  // namespace sl
