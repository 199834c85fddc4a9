#pragma once
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"

namespace sl {

class Button;
class CharacterSelectionHandler;
class SkinColors;

// Skin-colour swatches beside the character on show: a click paints that character's skin with
// the swatch's colour and stores the choice for that character, and browsing to a character shows
// its stored colour. Swatch i picks colour i of the character's skin colours.
class SkinColorPicker : public Component {
public:
  static void reflect(Reflect<SkinColorPicker>& r);

  Ref<CharacterSelectionHandler> characterSelectionHandler;
  std::vector<Ref<Button>> btnSkins;
  // Marks the swatch of the colour in use.
  Ref<GameObject> imgSkinSelected;

  void onCreate() override;
  void onUpdate() override;

  // Stores colour `index` for the character on show and paints it.
  void SkinColorClick(int index);

private:
  void show(int index);
  SkinColors* shownSkin() const;

  Ref<GameObject> painted_;
};

}  // namespace sl
