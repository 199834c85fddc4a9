#pragma once
#include <memory>
#include <string>
#include <vector>

#include "audio/SoundManager.h"
#include "level/LevelManager.h"
#include "platform/engine/Component.h"
#include "platform/engine/Reflect.h"
#include "platform/engine/Template.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"

namespace sl {

// The level selection screen: one button per level of the level list, every level unlocked,
// the chosen index stored as "SelectedLevel", play into the loading screen, back.
class LevelManagerHandler : public Component {
public:
  static void reflect(Reflect<LevelManagerHandler>& r);

  std::shared_ptr<LevelManager> manager;
  // Parent of the level buttons (a grid).
  Ref<GameObject> levelContainer;
  // Carries a LevelButtonHandler.
  Template levelBtnTemplate;
  Ref<Button> btnPlay;
  Ref<Button> btnBack;
  Ref<Text> txtCoins;
  std::string nextSceneName = "Loading";
  std::string backSceneName = "CharacterSelection";
  // The level buttons, one per level, in level order.
  std::vector<Ref<GameObject>> initObjects;
  Ref<SoundManager> soundManager;

  // Builds the screen.
  void onCreate() override;
  // The total as it was when the screen opened.
  void onStart() override;

  void LevelButtonClick(int index);
  void PlayClick();
  void BackClick();

private:
  void buildButton(int index);
  // The chosen level's button shows it, and only that one.
  void showSelected(int index);
};

}  // namespace sl
