/*
 * Keeps the model on show, the stored colour and the swatch marker in agreement. Two paths lead to
 * show(): onUpdate, when the selection handler presents another model, and SkinColorClick, when
 * the player picks a swatch. Both use the handler's selectedIndex as the key for the stored
 * colour, so it must belong to the model on show.
 */
#include "menus/SkinColorPicker.h"

#include "core/GlobalValue.h"
#include "menus/CharacterButton.h"
#include "menus/CharacterSelectionHandler.h"
#include "platform/engine/GameObject.h"
#include "platform/math/Slot.h"
#include "platform/ui/Button.h"
#include "showcase/SkinColors.h"

namespace sl {

void SkinColorPicker::reflect(Reflect<SkinColorPicker>& r) {
  r.field("characterSelectionHandler", &SkinColorPicker::characterSelectionHandler)
      .field("btnSkins", &SkinColorPicker::btnSkins)
      .field("imgSkinSelected", &SkinColorPicker::imgSkinSelected)
      .op("SkinColorClick", &SkinColorPicker::SkinColorClick);
}

void SkinColorPicker::onCreate() {
  for (size_t i = 0; i < btnSkins.size(); ++i) {
    // An empty slot is skipped without shifting the others, so a swatch's number stays its
    // position in the list.
    if (!btnSkins[i]) continue;
    btnSkins[i]->onClick.addListener([self = Ref<SkinColorPicker>(this), i] {
      if (self) self->SkinColorClick(static_cast<int>(i));
    });
  }
}

SkinColors* SkinColorPicker::shownSkin() const {
  if (!characterSelectionHandler || !characterSelectionHandler->character) return nullptr;
  return characterSelectionHandler->character->getComponentInChildren<SkinColors>(true);
}

// The selection screen makes a new model whenever the player browses; each new one gets the
// colour stored for its character.
void SkinColorPicker::onUpdate() {
  if (!characterSelectionHandler || characterSelectionHandler->character == painted_) return;
  // Remembering the model limits the repaint to the frame in which it changes. Before the first
  // model exists both sides are null, so nothing is painted.
  painted_ = characterSelectionHandler->character;
  show(GlobalValue::SkinColor(characterSelectionHandler->selectedIndex));
}

void SkinColorPicker::SkinColorClick(int index) {
  // The op can be called with an index of its own, so the range is checked before anything is
  // stored.
  if (!characterSelectionHandler || index < 0 || index >= static_cast<int>(btnSkins.size())) return;
  GlobalValue::SetSkinColor(characterSelectionHandler->selectedIndex, index);
  show(index);
  // The portrait in the character list is repainted separately, as show() reaches only the large
  // model and the marker.
  if (CharacterButton* portrait = characterSelectionHandler->characterButton(characterSelectionHandler->selectedIndex))
    portrait->ShowSkin(index);
}

void SkinColorPicker::show(int index) {
  if (SkinColors* skin = shownSkin()) skin->SelectColor(index);
  // The colour is applied even if no swatch matches the index; in that case the marker stays where
  // it was. Otherwise it moves by becoming a child of the chosen swatch.
  if (imgSkinSelected && index >= 0 && index < static_cast<int>(btnSkins.size()) && btnSkins[slot(index)])
    imgSkinSelected->transform().setParent(&btnSkins[slot(index)]->transform(), false);
}

}  // namespace sl
