/*
 * Runs the screen where the player browses characters and stores a choice. At start it records
 * every listed character as unlocked, reads the stored choice and builds the buttons. From then on
 * arrows and character buttons take the same path: InitCharacter swaps the model and the texts,
 * and showSelected moves the frame. They share selectedIndex, which browsing changes in memory
 * only; SelectClick writes it to the store before the next scene loads.
 */
#include "menus/CharacterSelectionHandler.h"

#include <cstdio>

#include "core/GlobalValue.h"
#include "menus/CharacterButton.h"
#include "menus/MenuSound.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"
#include "platform/store/Prefs.h"

namespace sl {

void CharacterSelectionHandler::reflect(Reflect<CharacterSelectionHandler>& r) {
  r.field("characterSelection", &CharacterSelectionHandler::characterSelection)
      .field("spawnPos", &CharacterSelectionHandler::spawnPos)
      .field("characterButtonContainer", &CharacterSelectionHandler::characterButtonContainer)
      .field("characterButtonTemplate", &CharacterSelectionHandler::characterButtonTemplate)
      .field("btnSelect", &CharacterSelectionHandler::btnSelect)
      .field("btnBack", &CharacterSelectionHandler::btnBack)
      .field("txtTotalCoins", &CharacterSelectionHandler::txtTotalCoins)
      .field("txtPlayerPrice", &CharacterSelectionHandler::txtPlayerPrice)
      .field("txtCharacterName", &CharacterSelectionHandler::txtCharacterName)
      .field("txtWeapon", &CharacterSelectionHandler::txtWeapon)
      .field("txtWeaponStats", &CharacterSelectionHandler::txtWeaponStats)
      .field("nextSceneName", &CharacterSelectionHandler::nextSceneName)
      .field("backSceneName", &CharacterSelectionHandler::backSceneName)
      .runtimeField("selectedIndex", &CharacterSelectionHandler::selectedIndex)
      .runtimeField("character", &CharacterSelectionHandler::character)
      .runtimeField("soundManager", &CharacterSelectionHandler::soundManager)
      .op("UnlockWeapon", &CharacterSelectionHandler::UnlockWeapon)
      .op("InitCharacterButton", &CharacterSelectionHandler::InitCharacterButton)
      .op("InitCharacter", &CharacterSelectionHandler::InitCharacter)
      .op("ButtonHandler", &CharacterSelectionHandler::ButtonHandler)
      .op("RightClick", &CharacterSelectionHandler::RightClick)
      .op("LeftClick", &CharacterSelectionHandler::LeftClick)
      .op("CharacterButtonClick", &CharacterSelectionHandler::CharacterButtonClick)
      .op("SelectClick", &CharacterSelectionHandler::SelectClick)
      .op("BackClick", &CharacterSelectionHandler::BackClick);
}

// A missing list counts as 0, which makes every index invalid and the loops over the characters do
// nothing.
int CharacterSelectionHandler::count() const {
  return characterSelection ? static_cast<int>(characterSelection->characters.size()) : 0;
}

void CharacterSelectionHandler::onCreate() {
  callOnClick(btnSelect, this, &CharacterSelectionHandler::SelectClick);
  callOnClick(btnBack, this, &CharacterSelectionHandler::BackClick);
  soundManager = MenuSound::find();
  if (soundManager) soundManager->StartMusic(soundManager->defaultSounds.bgCharacterSelectionMusic);
}

void CharacterSelectionHandler::onStart() {
  if (!characterSelection) Log::warning(name() + ": CharacterSelectionHandler has no character list");
  // Has to come before InitCharacterButton, which ends by showing a character, and that reads the
  // unlock record back to decide whether the select button appears.
  for (int i = 0; i < count(); ++i) UnlockWeapon(i);
  if (txtTotalCoins) txtTotalCoins->text = std::to_string(GlobalValue::TotalCoins());
  selectedIndex = GlobalValue::SelectedCharacter();
  // A stored choice the list no longer has (a shorter list, a broken store) shows the first.
  if (!valid(selectedIndex)) selectedIndex = 0;
  // Written whatever the list holds, so the record of character 0 is set even with an empty or
  // missing list.
  Prefs::setInt(GlobalValue::UnlockWeaponKey(0), 1);
  InitCharacterButton();
}

// Sets the stored record as well as the flag in the list, because InitCharacter recomputes the
// flag from the record and would undo a change to the flag alone. It also shows the select button,
// whichever character is on screen.
void CharacterSelectionHandler::UnlockWeapon(int index) {
  if (!valid(index)) return;
  Prefs::setInt(GlobalValue::UnlockWeaponKey(index), 1);
  characterSelection->characters[static_cast<size_t>(index)].unlock = true;
  ButtonHandler(true);
}

// Makes the buttons, then shows the selected character. That last part runs even without a button
// template, so the model, its texts and the arrows do not depend on the buttons.
void CharacterSelectionHandler::InitCharacterButton() {
  if (!characterButtonTemplate && count() > 0)
    Log::warning(name() + ": CharacterSelectionHandler has no characterButtonTemplate; no character buttons");
  Transform* parent = characterButtonContainer ? &characterButtonContainer->transform() : nullptr;
  for (int i = 0; characterButtonTemplate && i < count(); ++i) {
    GameObject* made = instantiate(characterButtonTemplate, parent);
    made->setName(characterButtonTemplate.name() + std::to_string(i));
    auto* button = made->getComponent<CharacterButton>();
    if (!button || !button->btnCharacter) {
      Log::warning(characterButtonTemplate.name() +
                   ": character button template has no CharacterButton with a btnCharacter");
      // The object just made stays in the scene, but gets no portrait and no listener, and
      // characterButton() returns none for its index.
      continue;
    }
    button->ShowCharacter(characterSelection->characters[static_cast<size_t>(i)].characterTemplate);
    button->ShowSkin(GlobalValue::SkinColor(i));
    // Sized for the whole list at once, so a slot's number is always its character's index. If
    // button 0 is skipped, button 1 still lands in slot 1 and slot 0 stays empty.
    buttons_.resize(static_cast<size_t>(count()));
    buttons_[static_cast<size_t>(i)] = button;
    // The listener holds a Ref and tests it, since the click may come after this component is
    // gone. The index is copied, so each button keeps its own.
    Ref<CharacterSelectionHandler> self(this);
    button->btnCharacter->onClick.addListener([self, i] {
      if (!self) return;
      self->InitCharacter(i);
      self->selectedIndex = i;
      self->showSelected();
    });
  }
  InitCharacter(selectedIndex);
  showSelected();
}

CharacterButton* CharacterSelectionHandler::characterButton(int index) const {
  return index >= 0 && index < static_cast<int>(buttons_.size()) ? buttons_[static_cast<size_t>(index)].get() : nullptr;
}

// Leaves selectedIndex and the buttons' frames alone; a caller that changes the choice sets the
// index and then calls showSelected.
void CharacterSelectionHandler::InitCharacter(int index) {
  if (!valid(index)) return;
  Characters& shown = characterSelection->characters[static_cast<size_t>(index)];
  if (character) destroy(character.get());
  // Cleared at once, so a character without a template leaves no reference to the destroyed model.
  character = nullptr;
  if (shown.characterTemplate) {
    GameObject* model = instantiate(shown.characterTemplate);
    if (spawnPos)
      model->transform().setPositionAndRotation(spawnPos->transform().position(), spawnPos->transform().rotation());
    character = model;
  }
  if (txtPlayerPrice) txtPlayerPrice->text = std::to_string(shown.price);
  showDetails(shown);
  shown.unlock = Prefs::getInt(GlobalValue::UnlockWeaponKey(index)) == 1;
  // Either condition is enough: a price of 0 shows the select button without any record, while a
  // price of 500 needs a stored 1.
  ButtonHandler(shown.price <= 0 || shown.unlock);
}

void CharacterSelectionHandler::showDetails(const Characters& shown) {
  auto number = [](float value) {
    char text[32];
    // %g drops trailing zeros, so 4.0 reads "4" and 2.50 reads "2.5".
    std::snprintf(text, sizeof text, "%g", value);
    return std::string(text);
  };
  if (txtCharacterName) txtCharacterName->text = shown.name;
  if (txtWeapon) txtWeapon->text = shown.weapon;
  if (txtWeaponStats)
    txtWeaponStats->text = "Damage " + number(shown.damage) + "\nFire interval " + number(shown.fireInterval) +
                           " s\nMagazine " + std::to_string(shown.magazine) + "\nZoom " + number(shown.zoomMin) +
                           "x to " + number(shown.zoomMax) + "x";
}

// Sets every button, not just the old and the new one, so no frame is left behind however the
// choice moved. Slots of skipped buttons are empty and passed over.
void CharacterSelectionHandler::showSelected() {
  for (size_t i = 0; i < buttons_.size(); ++i)
    if (buttons_[i]) buttons_[i]->SetSelected(static_cast<int>(i) == selectedIndex);
}

void CharacterSelectionHandler::ButtonHandler(bool val) {
  if (btnSelect) btnSelect->gameObject().setActive(val);
}

void CharacterSelectionHandler::RightClick() {
  if (count() == 0) return;
  // With 3 characters, 0 goes to 1, 1 to 2, and 2 back to 0.
  selectedIndex = selectedIndex < count() - 1 ? selectedIndex + 1 : 0;
  InitCharacter(selectedIndex);
  showSelected();
}

void CharacterSelectionHandler::LeftClick() {
  // Without this check an empty list would turn index 0 into -1.
  if (count() == 0) return;
  // With 3 characters, 0 goes to 2 and 2 to 1.
  selectedIndex = selectedIndex == 0 ? count() - 1 : selectedIndex - 1;
  InitCharacter(selectedIndex);
  showSelected();
}

// Does for a given index what a button's own listener does. The check comes first, so an index
// outside the list never reaches selectedIndex.
void CharacterSelectionHandler::CharacterButtonClick(int index) {
  if (!valid(index)) return;
  InitCharacter(index);
  selectedIndex = index;
  showSelected();
}

void CharacterSelectionHandler::SelectClick() {
  MenuSound::click(soundManager);
  // Stored before the scene change, so the next scene can already read the choice.
  GlobalValue::SetSelectedCharacter(selectedIndex);
  Engine::current().scenes().load(nextSceneName);
}

// Stores nothing: the earlier choice stands, and the next visit opens on it.
void CharacterSelectionHandler::BackClick() {
  MenuSound::click(soundManager);
  Engine::current().scenes().load(backSceneName);
}

}  // namespace sl
