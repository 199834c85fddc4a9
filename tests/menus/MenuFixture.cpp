/*
 * Sets up and takes down the state that menu tests share, and gives them helpers to click and
 * inspect objects by console path. The constructor registers component and asset types, points
 * Content at a temporary folder and Prefs at a new store; the destructor undoes the last two. The
 * helpers look objects up anew on each call, so they work across scene changes and reopened
 * windows.
 */
#include "MenuFixture.h"

#include "audio/SoundRegistration.h"
#include "level/LevelManager.h"
#include "menus/MenusRegistration.h"
#include "platform/audio/AudioRegistration.h"
#include "platform/audio/AudioService.h"
#include "platform/engine/Application.h"
#include "platform/engine/Console.h"
#include "platform/engine/Content.h"
#include "platform/render/RenderRegistration.h"
#include "platform/share/StoreSettings.h"
#include "platform/store/Prefs.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiRegistration.h"

namespace sl::testing {

// Types are registered before a test loads a scene, because the JSON refers to them by name.
MenuTest::MenuTest() {
  registerUiComponents();
  registerAudioComponents();
  registerRenderComponents();
  registerSoundComponents();
  registerMenus();
  registerAsset<LevelList>();
  registerAsset<LevelManager>();
  registerAsset<StoreSettings>();
  Content::setDirectory(content_.path());
  // The cache outlives a test, so an asset of the same name from an earlier folder could otherwise
  // be returned.
  Content::clearCaches();
  store_ = KeyValueStore::open(data_.path() / "prefs.sqlite3");
  // Prefs gets a plain pointer while store_ keeps the ownership.
  Prefs::use(store_.get());
  Application::clearOpenedUrls();
  Application::resetQuit();
}

MenuTest::~MenuTest() {
  // Prefs has to let go of the store first, because store_ is destroyed right after this body.
  // Content is pointed back at the shipped folder for the same reason: content_ ends with the
  // fixture.
  Prefs::use(nullptr);
  Content::clearCaches();
  Content::setDirectory(std::filesystem::path(SIGHTLINE_SOURCE_DIR) / "content");
}

void MenuTest::writeContent(const std::string& relative, const std::string& json) const {
  content_.write(relative, json);
}

void MenuTest::writeSettingsWindow() const {
  // Each tick is a child of its button, which gives paths such as
  // "winSettings/btnMusic/tickMusic".
  writeContent("templates/winSettings.json", R"({"name": "winSettings",
    "components": [{"type": "SettingsController", "btnBack": "btnBack", "txtTotalCoins": "txtTotalCoins",
      "btnSound": "btnSound", "tickSound": "tickSound", "btnMusic": "btnMusic", "tickMusic": "tickMusic"}],
    "children": [{"id": "btnBack", "name": "btnBack", "components": [{"type": "Button"}]},
      {"id": "txtTotalCoins", "name": "txtTotalCoins", "components": [{"type": "Text"}]},
      {"id": "btnSound", "name": "btnSound", "components": [{"type": "Button"}],
       "children": [{"id": "tickSound", "name": "tickSound", "components": [{"type": "UiImage", "sprite": "Tick"}]}]},
      {"id": "btnMusic", "name": "btnMusic", "components": [{"type": "Button"}],
       "children": [{"id": "tickMusic", "name": "tickMusic", "components": [{"type": "UiImage", "sprite": "Tick"}]}]}]})");
}

std::string MenuTest::soundManagerObject() {
  // The result is a bare object without a trailing comma; callers place it in an object array and
  // add the comma themselves.
  return R"({"name": "SoundManager", "components": [{"type": "SoundManager",
    "backgroundMusic": ["MenuMusic"],
    "defaultSounds": {"buttonClickSound": "ButtonClick", "bgMenuMusic": "MenuMusic",
      "bgCharacterSelectionMusic": "CharacterSelectionMusic", "bgLevelSelectionMusic": "LevelSelectionMusic",
      "bgLoading": "LoadingMusic", "bgGamePlayMusic": "GamePlayMusic"}}]})";
}

void MenuTest::click(const std::string& path) {
  Button* button = Console::resolve(engine(), path).getComponent<Button>();
  // The assertion ends only this helper and protects the call below from a null button; the test
  // itself continues.
  ASSERT_NE(button, nullptr) << path << " has no button";
  EXPECT_TRUE(button->click()) << path << " did not take the click";
}

bool MenuTest::clickable(const std::string& path) {
  Button* button = Console::resolve(engine(), path).getComponent<Button>();
  // False means either no button or one that takes no input.
  return button && button->isInteractive();
}

std::string MenuTest::text(const std::string& path) {
  Text* label = Console::resolve(engine(), path).getComponent<Text>();
  // The placeholder keeps a missing label apart from one that is empty.
  return label ? label->text : "(no label)";
}

bool MenuTest::active(const std::string& path) { return Console::resolve(engine(), path).activeInHierarchy(); }

bool MenuTest::exists(const std::string& path) {
  GameObject* object = Console::tryResolve(engine(), path);
  // An object waiting to be destroyed counts as gone, so a closed window is reported missing even
  // before it is removed.
  return object && !object->destroyPending();
}

std::pair<std::string, float> MenuTest::music() {
  auto playing = engine().service<AudioService>().music();
  if (!playing) return {"", 0.f};
  return {playing->clip->name(), playing->volume};
}

int MenuTest::heard(const std::string& clip) {
  int sounding = 0;
  for (const VoiceReport& voice : engine().service<AudioService>().voices())
    if (voice.clip && voice.clip->name() == clip && voice.volume > 0.f) ++sounding;
  return sounding;
}

}  // namespace sl::testing
