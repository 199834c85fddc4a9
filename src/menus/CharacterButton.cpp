/*
 * Paints a portrait from the components on a character template's prototype, without placing a
 * copy in the scene. ShowCharacter has to run before ShowSkin: it stores the template whose skin
 * colours ShowSkin looks up, and it sets the head to the model's own colour, which would overwrite
 * a skin painted earlier.
 */
#include "menus/CharacterButton.h"

#include "platform/render/CharacterModel.h"
#include "showcase/SkinColors.h"

namespace sl {

void CharacterButton::reflect(Reflect<CharacterButton>& r) {
  r.field("btnCharacter", &CharacterButton::btnCharacter)
      .field("imgSelected", &CharacterButton::imgSelected)
      .field("imgBody", &CharacterButton::imgBody)
      .field("imgHead", &CharacterButton::imgHead)
      .field("imgHelmet", &CharacterButton::imgHelmet)
      .field("imgRifle", &CharacterButton::imgRifle);
}

void CharacterButton::ShowCharacter(const Template& characterTemplate) {
  // Stored ahead of the model check, so ShowSkin uses this template even if it has no
  // CharacterModel.
  characterTemplate_ = characterTemplate;
  const GameObject* prototype = characterTemplate.prototype();
  const CharacterModel* model = prototype ? prototype->getComponentInChildren<CharacterModel>(true) : nullptr;
  if (!model) return;
  if (imgBody) imgBody->color = model->uniformColor;
  if (imgHead) imgHead->color = model->skinColor;
  if (imgHelmet) imgHelmet->color = model->helmetColor;
  if (imgRifle) {
    imgRifle->color = model->weaponColor;
    // Set both ways, so the rifle layer returns when an armed character follows an unarmed one.
    imgRifle->gameObject().setActive(model->armed);
  }
}

void CharacterButton::ShowSkin(int index) {
  const GameObject* prototype = characterTemplate_.prototype();
  const SkinColors* skin = prototype ? prototype->getComponentInChildren<SkinColors>(true) : nullptr;
  if (!skin || !imgHead || index < 0 || index >= static_cast<int>(skin->skinColors.size())) return;
  // An empty list entry leaves the face as it is, like an index out of range.
  if (const auto& colour = skin->skinColors[static_cast<size_t>(index)]) imgHead->color = colour->color;
}

void CharacterButton::SetSelected(bool selected) {
  if (imgSelected) imgSelected->setActive(selected);
}

}  // namespace sl
