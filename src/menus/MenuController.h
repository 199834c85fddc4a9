#pragma once
#include <memory>
#include <string>

#include "audio/SoundManager.h"
#include "level/LevelManager.h"
#include "platform/engine/Component.h"
#include "platform/engine/Reflect.h"
#include "platform/engine/Template.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"

namespace sl {

// The home screen: first-launch set-up of the persistent values, the live coin total, the menu
// music and the six menu buttons (play, share, rate, more games, settings, exit).
class MenuController : public Component {
public:
  static void reflect(Reflect<MenuController>& r);

  std::shared_ptr<LevelManager> levelManager;
  Template winSettings;
  Template winExit;
  Ref<Button> btnPlay;
  Ref<Button> btnShare;
  Ref<Button> btnRateUs;
  Ref<Button> btnMoreGames;
  Ref<Button> btnExit;
  Ref<Button> btnSettings;
  Ref<Text> txtCoins;
  std::string nextSceneName = "CharacterSelection";
  // Empty: the store's page that lists apps, on the store host of the game's settings.
  std::string moreGamesURL;
  // Found by type when the menu is created.
  Ref<SoundManager> soundManager;

  void onCreate() override;
  // Every frame, so coins paid while the menu is open (a rewarded video) show at once.
  void onUpdate() override;

  void PlayClick();
  void ShareClick();
  void RateUsClick();
  void MoreGamesClick();
  void ExitClick();
  void SettingsClick();

private:
  void showCoins();
};

}  // namespace sl
