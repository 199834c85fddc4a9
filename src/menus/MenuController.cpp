/*
 * Runs the home screen. onCreate restores game time, seeds the stored values on a first launch,
 * wires the buttons and starts the music; onUpdate then refreshes the coin text. Each click
 * handler plays the click sound through soundManager and then loads a scene, instantiates a window
 * template or passes an address to the platform. A missing template or store address leaves the
 * player on the menu.
 */
#include "menus/MenuController.h"

#include "core/GlobalValue.h"
#include "menus/MenuSound.h"
#include "platform/engine/Application.h"
#include "platform/engine/ContentError.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"
#include "platform/engine/Time.h"
#include "platform/share/ShareSheet.h"
#include "platform/share/StoreLinks.h"

namespace sl {

// The strings are separate from the C++ identifiers, so renaming a member does not rename its
// field or op; whatever looks it up by string still needs the old spelling.
void MenuController::reflect(Reflect<MenuController>& r) {
  r.field("levelManager", &MenuController::levelManager)
      .field("winSettings", &MenuController::winSettings)
      .field("winExit", &MenuController::winExit)
      .field("btnPlay", &MenuController::btnPlay)
      .field("btnShare", &MenuController::btnShare)
      .field("btnRateUs", &MenuController::btnRateUs)
      .field("btnMoreGames", &MenuController::btnMoreGames)
      .field("btnExit", &MenuController::btnExit)
      .field("btnSettings", &MenuController::btnSettings)
      .field("txtCoins", &MenuController::txtCoins)
      .field("nextSceneName", &MenuController::nextSceneName)
      .field("moreGamesURL", &MenuController::moreGamesURL)
      .runtimeField("soundManager", &MenuController::soundManager)
      .op("PlayClick", &MenuController::PlayClick)
      .op("ShareClick", &MenuController::ShareClick)
      .op("RateUsClick", &MenuController::RateUsClick)
      .op("MoreGamesClick", &MenuController::MoreGamesClick)
      .op("ExitClick", &MenuController::ExitClick)
      .op("SettingsClick", &MenuController::SettingsClick);
}

void MenuController::onCreate() {
  // Home from the pause or result windows arrives with the game frozen; the menu's models,
  // animations and the ad manager's retries run on game time, so thaw it here.
  Time::setTimeScale(1.f);
  // Before the music starts: a never-stored "GameMusic" reads 0, which would start it silent.
  if (GlobalValue::FirstRun() == 0) {
    // Storing the flag makes this block run once: later launches read 1 and keep the music setting
    // and level data the player has by then.
    GlobalValue::SetFirstRun(1);
    GlobalValue::SetGameMusic(1.f);
    if (levelManager) levelManager->Reset();
  }
  showCoins();

  callOnClick(btnPlay, this, &MenuController::PlayClick);
  callOnClick(btnShare, this, &MenuController::ShareClick);
  callOnClick(btnRateUs, this, &MenuController::RateUsClick);
  callOnClick(btnMoreGames, this, &MenuController::MoreGamesClick);
  callOnClick(btnExit, this, &MenuController::ExitClick);
  callOnClick(btnSettings, this, &MenuController::SettingsClick);

  soundManager = MenuSound::find();
  if (soundManager) soundManager->StartMusic(soundManager->defaultSounds.bgMenuMusic);
}

void MenuController::onUpdate() { showCoins(); }

void MenuController::showCoins() {
  if (txtCoins) txtCoins->text = std::to_string(GlobalValue::TotalCoins());
}

void MenuController::PlayClick() {
  MenuSound::click(soundManager);
  Engine::current().scenes().load(nextSceneName);
}

void MenuController::ShareClick() {
  MenuSound::click(soundManager);
  try {
    // The address is an argument, so it is worked out before share() is entered: if that throws
    // ContentError, nothing is shared and the menu carries on with a warning in the log.
    ShareSheet::share({"Hey, look what a fantastic game I found! Check it out", StoreLinks::pageUrl()});
  } catch (const ContentError& error) {
    Log::warning(std::string("share: no store address to share: ") + error.what());
  }
}

void MenuController::RateUsClick() {
  MenuSound::click(soundManager);
  Application::openUrl(StoreLinks::rateUrl());
}

void MenuController::MoreGamesClick() {
  MenuSound::click(soundManager);
  try {
    // A non-empty moreGamesURL is opened exactly as written and StoreLinks is not asked; only an
    // empty one needs the store address, whose lookup may end in the catch below.
    Application::openUrl(moreGamesURL.empty() ? StoreLinks::moreGamesUrl() : moreGamesURL);
  } catch (const ContentError& error) {
    Log::warning(std::string("more games: no store address to open: ") + error.what());
  }
}

void MenuController::ExitClick() {
  MenuSound::click(soundManager);
  // With no template set, the click is heard but no window opens.
  if (winExit) instantiate(winExit);
}

void MenuController::SettingsClick() {
  MenuSound::click(soundManager);
  if (winSettings) instantiate(winSettings);
}

}  // namespace sl
