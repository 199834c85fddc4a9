/*
 * Loads a main menu and checks what its first launch sets up, what each button does and how the
 * exit and settings windows open. The constructor writes the level list, window templates and
 * store settings; loadMenu builds the scene, with or without a sound manager, and runs one frame.
 * Results are read from GlobalValue, the level asset and the records that Application and
 * ShareSheet keep of opened addresses, quit and share requests. Stored settings have to be in
 * place before loadMenu.
 */
#include "menus/MenuController.h"

#include <fstream>
#include <iterator>

#include "MenuFixture.h"
#include "core/GlobalValue.h"
#include "level/LevelManager.h"
#include "platform/engine/Application.h"
#include "platform/engine/Content.h"
#include "platform/share/ShareSheet.h"
#include "platform/share/ShareWindow.h"
#include "platform/store/Prefs.h"

namespace sl {
namespace {

// A main menu with every button and the two windows, over a three-level list.
class MenuControllerTest : public testing::MenuTest {
protected:
  MenuControllerTest() {
    // The records start with progress in them, such as unlocked levels, stars and a completed
    // flag, so that the reset of a first launch leaves a visible difference.
    writeContent("assets/Levels.json", R"({"type": "LevelManager", "levels": [
      {"name": "One", "unlock": true, "star": 3}, {"name": "Two", "unlock": true, "star": 2},
      {"name": "Three", "completed": true, "star": 1}]})");
    writeContent("templates/winExit.json", R"({"name": "winExit",
      "components": [{"type": "ExitController", "btnYes": "btnYes", "btnNo": "btnNo"}],
      "children": [{"id": "btnYes", "name": "btnYes", "components": [{"type": "Button"}]},
                   {"id": "btnNo", "name": "btnNo", "components": [{"type": "Button"}]}]})");
    writeSettingsWindow();
    writeContent("scenes/CharacterSelection.json", R"({"objects": [{"name": "Screen"}]})");
    writeContent(
        "assets/StoreSettings.json",
        R"({"type": "StoreSettings", "packageIdentifier": "org.example.sniper", "webHost": "https://store.example"})");
    // The package identifier and the share requests are static state shared between tests, and the
    // base fixture resets neither.
    Application::setPackageIdentifier("org.example.sniper");
    ShareSheet::clearRequests();
  }

  // The menu scene; without a sound manager when `withSound` is false.
  void loadMenu(bool withSound = true, const std::string& moreGamesURL = "https://store.example/store/apps/") {
    // The ids of these objects are what the MenuController fields refer to, so an id and its field
    // value have to change together.
    std::string objects = R"(
      {"id": "btnPlay", "name": "btnPlay", "components": [{"type": "Button"}]},
      {"id": "btnShare", "name": "btnShare", "components": [{"type": "Button"}]},
      {"id": "btnRateUs", "name": "btnRateUs", "components": [{"type": "Button"}]},
      {"id": "btnMoreGames", "name": "btnMoreGames", "components": [{"type": "Button"}]},
      {"id": "btnExit", "name": "btnExit", "components": [{"type": "Button"}]},
      {"id": "btnSettings", "name": "btnSettings", "components": [{"type": "Button"}]},
      {"id": "txtCoins", "name": "txtCoins", "components": [{"type": "Text"}]},
      {"name": "MenuController", "components": [{"type": "MenuController", "levelManager": "Levels",
        "winSettings": "winSettings", "winExit": "winExit",
        "btnPlay": "btnPlay", "btnShare": "btnShare", "btnRateUs": "btnRateUs", "btnMoreGames": "btnMoreGames",
        "btnExit": "btnExit", "btnSettings": "btnSettings", "txtCoins": "txtCoins",
        "moreGamesURL": ")" +
                          moreGamesURL + R"("}]})";
    // The sound manager is one more element of the same object array, hence the comma that joins
    // it to the rest.
    if (withSound) objects = soundManagerObject() + "," + objects;
    loadScene(R"({"objects": [)" + objects + "]}", "MainMenu");
    frames(1);
  }

  LevelManager& levels() { return *std::dynamic_pointer_cast<LevelManager>(Content::asset("Levels")); }
};

TEST_F(MenuControllerTest, FirstLaunchSetsUpOnceAndStartsTheMusicAudible) {
  loadMenu();
  EXPECT_EQ(GlobalValue::FirstRun(), 1);
  EXPECT_EQ(GlobalValue::GameMusic(), 1.f);
  EXPECT_TRUE(levels().levels[0].unlock);
  // Level 1 is unlocked in the written list, so finding it locked shows that the first launch
  // changed it. Only level 0 stays open.
  for (size_t i = 1; i < 3; ++i) EXPECT_FALSE(levels().levels[i].unlock) << "level " << i;
  for (const auto& level : levels().levels) {
    EXPECT_FALSE(level.completed);
    EXPECT_EQ(level.star, 0);
  }
  EXPECT_EQ(music(), std::make_pair(std::string("MenuMusic"), 1.f));

  // The second launch: the player switched music off and unlocked a level since.
  GlobalValue::SetGameMusic(0.f);
  // This changes the loaded asset in memory, not the file. It carries over because the caches are
  // not cleared between the two loads, so a repeated setup would show up as a lock on level 2.
  levels().levels[2].unlock = true;
  loadMenu();
  EXPECT_EQ(GlobalValue::FirstRun(), 1);
  EXPECT_EQ(GlobalValue::GameMusic(), 0.f);
  EXPECT_TRUE(levels().levels[2].unlock);
  // Music that is switched off still plays, at volume 0; a missing track would give an empty name
  // instead.
  EXPECT_EQ(music(), std::make_pair(std::string("MenuMusic"), 0.f));
}

TEST_F(MenuControllerTest, CoinLabelFollowsTheStoreWithinOneFrame) {
  GlobalValue::SetTotalCoins(40);
  loadMenu();
  EXPECT_EQ(text("txtCoins"), "40");
  GlobalValue::SetTotalCoins(65);
  // Unlike the level selection, the menu refreshes its label while open: one frame turns 40 into
  // 65.
  frames(1);
  EXPECT_EQ(text("txtCoins"), "65");
}

// A button to click and whether a sound manager is in the scene. The name becomes the suffix of
// the test's name, so it has to be unique among the cases.
struct ButtonCase {
  const char* name;
  const char* button;
  bool withSound;
  friend void PrintTo(const ButtonCase& c, std::ostream* os) { *os << c.name; }
};

class MenuButtonTest : public MenuControllerTest, public ::testing::WithParamInterface<ButtonCase> {};

// Each button does its work, with its click sound when there is a sound manager and silently
// when there is none.
TEST_P(MenuButtonTest, ActsWithTheClickSoundWhenThereIsASoundManager) {
  loadMenu(GetParam().withSound);
  std::string button = GetParam().button;
  click(button);
  // The count is taken right after the click, before a frame runs. Without a sound manager the
  // click must neither fail nor leave a voice.
  EXPECT_EQ(heard("ButtonClick"), GetParam().withSound ? 1 : 0);
  if (button == "btnRateUs") {
    // The address ends in the package identifier set by the fixture constructor.
    EXPECT_EQ(Application::openedUrls(),
              std::vector<std::string>{"market://details?id=" + Application::packageIdentifier()});
  }
  if (button == "btnMoreGames") {
    EXPECT_EQ(Application::openedUrls(), std::vector<std::string>{"https://store.example/store/apps/"});
  }
  if (button == "btnExit") {
    EXPECT_TRUE(exists("winExit"));
  }
  if (button == "btnSettings") {
    EXPECT_TRUE(exists("winSettings"));
  }
  // Windows are checked before this frame because they open within the click itself; a scene
  // change needs the frame. Afterwards only Play may have left the main menu.
  frames(1);
  if (button == "btnPlay") {
    EXPECT_EQ(engine().scenes().activeSceneName(), "CharacterSelection");
  } else EXPECT_EQ(engine().scenes().activeSceneName(), "MainMenu");
}

INSTANTIATE_TEST_SUITE_P(Buttons, MenuButtonTest,
                         ::testing::Values(ButtonCase{"Play", "btnPlay", true}, ButtonCase{"RateUs", "btnRateUs", true},
                                           ButtonCase{"MoreGames", "btnMoreGames", true},
                                           ButtonCase{"Exit", "btnExit", true},
                                           ButtonCase{"Settings", "btnSettings", true},
                                           ButtonCase{"PlaySilently", "btnPlay", false},
                                           ButtonCase{"RateUsSilently", "btnRateUs", false},
                                           ButtonCase{"SettingsSilently", "btnSettings", false}),
                         [](const auto& row) { return std::string(row.param.name); });

TEST_F(MenuControllerTest, ShareMakesOneRequestWithTheStorePageOfTheGame) {
  // The base fixture does not register the share window, and its template has to be copied from
  // the shipped content because the test's own content folder starts without it.
  registerComponent<ShareWindow>();
  std::ifstream shipped(std::filesystem::path(SIGHTLINE_SOURCE_DIR) / "content/templates/ShareWindow.json");
  writeContent("templates/ShareWindow.json", std::string(std::istreambuf_iterator<char>(shipped), {}));
  loadMenu();
  click("btnShare");
  ASSERT_EQ(ShareSheet::requests().size(), 1u);
  EXPECT_EQ(ShareSheet::requests()[0].title, "Hey, look what a fantastic game I found! Check it out");
  // The text joins the webHost of the StoreSettings asset with the package identifier, both
  // written by the fixture constructor.
  EXPECT_EQ(ShareSheet::requests()[0].text, "https://store.example/store/apps/details?id=org.example.sniper");
  EXPECT_EQ(heard("ButtonClick"), 1);
}

TEST_F(MenuControllerTest, MoreGamesWithoutAnAddressOpensTheStoreListOfApps) {
  loadMenu(true, "");
  click("btnMoreGames");
  // The expected address begins with the webHost from StoreSettings.
  EXPECT_EQ(Application::openedUrls(), std::vector<std::string>{"https://store.example/store/apps/"});
}

TEST_F(MenuControllerTest, SoundSwitchedOffSilencesTheClicksButNotTheActions) {
  // For sounds 1 means off, the reverse of the music setting, where 1 means on.
  GlobalValue::SetGameSound(1);
  loadMenu();
  click("btnSettings");
  EXPECT_EQ(heard("ButtonClick"), 0);
  EXPECT_TRUE(exists("winSettings"));
}

TEST_F(MenuControllerTest, ExitNoRemovesOnlyItsWindowAndExitOpensANewOne) {
  loadMenu();
  click("btnExit");
  click("winExit/btnNo");
  // The frame lets the removal finish, so the checks below see the menu as the player gets it
  // back.
  frames(1);
  EXPECT_FALSE(exists("winExit"));
  EXPECT_TRUE(exists("MenuController"));
  EXPECT_TRUE(clickable("btnPlay"));
  EXPECT_FALSE(Application::quitRequested());
  // A second click must build a fresh window; a menu that held on to the removed one would fail
  // here.
  click("btnExit");
  EXPECT_TRUE(exists("winExit"));
}

TEST_F(MenuControllerTest, ExitYesQuits) {
  loadMenu();
  click("btnExit");
  click("winExit/btnYes");
  // The base fixture resets the quit flag for each test, so this one was raised by the Yes button.
  EXPECT_TRUE(Application::quitRequested());
}

}  // namespace
}  // namespace sl
