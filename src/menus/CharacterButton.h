#pragma once
#include "platform/engine/Component.h"
#include "platform/engine/Reflect.h"
#include "platform/engine/Template.h"
#include "platform/ui/Button.h"
#include "platform/ui/UiImage.h"

namespace sl {

// A character button of the character selection screen: a small portrait of its character and
// a frame while it is the one chosen. The screen's controller gives it its click listener.
class CharacterButton : public Component {
public:
  static void reflect(Reflect<CharacterButton>& r);

  Ref<Button> btnCharacter;
  Ref<GameObject> imgSelected;
  // Portrait layers, tinted with the character model's colours.
  Ref<UiImage> imgBody;
  Ref<UiImage> imgHead;
  Ref<UiImage> imgHelmet;
  Ref<UiImage> imgRifle;

  // Paints the portrait in the colours of the model on `characterTemplate`.
  void ShowCharacter(const Template& characterTemplate);
  // Paints the portrait's face in skin colour `index` of that model; an index it lacks keeps
  // the face as it is.
  void ShowSkin(int index);
  void SetSelected(bool selected);

private:
  Template characterTemplate_;
};

}  // namespace sl
