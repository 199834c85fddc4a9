#pragma once
#include <memory>
#include <string>
#include "menus/CharacterButton.h"

#include "audio/SoundManager.h"
#include "menus/CharacterSelection.h"
#include "platform/engine/Component.h"
#include "platform/engine/Reflect.h"
#include "platform/engine/Template.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"

namespace sl {

// The character selection screen: every character owned, the shown character's model and
// price, one button per character, arrows that cycle with wrap-around, select and back.
class CharacterSelectionHandler : public Component {
public:
  static void reflect(Reflect<CharacterSelectionHandler>& r);

  std::shared_ptr<CharacterSelection> characterSelection;
  // Where the shown model stands.
  Ref<GameObject> spawnPos;
  Ref<GameObject> characterButtonContainer;
  // Carries a CharacterButton.
  Template characterButtonTemplate;
  Ref<Button> btnSelect;
  Ref<Button> btnBack;
  Ref<Text> txtTotalCoins;
  Ref<Text> txtPlayerPrice;
  // The shown character's name, weapon and the weapon's numbers.
  Ref<Text> txtCharacterName;
  Ref<Text> txtWeapon;
  Ref<Text> txtWeaponStats;
  std::string nextSceneName = "LevelSelection";
  std::string backSceneName = "MainMenu";
  // The character shown and offered for selection.
  int selectedIndex = 0;
  // The model now shown.
  Ref<GameObject> character;
  Ref<SoundManager> soundManager;

  void onCreate() override;
  // The entry steps: ownership, coin total, the stored choice, the buttons and the first model.
  void onStart() override;

  void UnlockWeapon(int index);
  void InitCharacterButton();
  // Replaces the shown model with a new one of that character, even when it is the same.
  void InitCharacter(int index);
  void ButtonHandler(bool val);
  void RightClick();
  void LeftClick();
  void CharacterButtonClick(int index);
  void SelectClick();
  void BackClick();
  // The button of character `index`, or none.
  CharacterButton* characterButton(int index) const;

private:
  int count() const;
  void showDetails(const Characters& shown);
  // The chosen character's button shows it, and only that one.
  void showSelected();
  std::vector<Ref<CharacterButton>> buttons_;
  bool valid(int index) const { return index >= 0 && index < count(); }
};

}  // namespace sl
