/*
 * Opens the settings window over a running screen and checks that its music and sound switches
 * show the stored state, store the new one and act on what is playing. loadScreen provides the
 * sound manager and its music, openWindow instantiates the window template on top, and closeWindow
 * leaves through the Back button. The two settings use opposite values: music is on at 1, sound is
 * on at 0. Music state has to be stored before the screen loads, since its volume and the window's
 * tick both depend on it.
 */
#include "menus/SettingsController.h"

#include <functional>
#include <optional>

#include "MenuFixture.h"
#include "audio/SoundManager.h"
#include "core/GlobalValue.h"
#include "platform/audio/AudioService.h"
#include "platform/store/Prefs.h"

namespace sl {
namespace {

// The settings window opened over a screen whose music plays.
class SettingsControllerTest : public testing::MenuTest {
protected:
  SettingsControllerTest() { writeSettingsWindow(); }

  void loadScreen() {
    loadScene(R"({"objects": [)" + soundManagerObject() + "]}", "MainMenu");
    frames(1);
  }
  void openWindow() {
    instantiate(Template::load("winSettings"));
    // The window gets a frame to fill itself in before a test reads its ticks.
    frames(1);
  }
  void closeWindow() {
    click("winSettings/btnBack");
    frames(1);
    // A failure here ends only the helper, not the test that called it.
    ASSERT_FALSE(exists("winSettings"));
  }
};

// A stored music value, the tick it should open with and the value one click should leave. The
// optional keeps "never stored" apart from a stored 0.
struct MusicCase {
  const char* name;
  std::optional<float> stored;  // none: never stored
  bool tickShown;
  float afterClick;
  friend void PrintTo(const MusicCase& c, std::ostream* os) { *os << c.name; }
};

class MusicSwitchTest : public SettingsControllerTest, public ::testing::WithParamInterface<MusicCase> {};

// Only exactly 1 opens as on; one click stores the other state and the playing music follows
// without restarting.
TEST_P(MusicSwitchTest, OpensAsStoredAndOneClickAppliesTheOtherState) {
  if (GetParam().stored) GlobalValue::SetGameMusic(*GetParam().stored);
  loadScreen();
  openWindow();
  EXPECT_EQ(active("winSettings/btnMusic/tickMusic"), GetParam().tickShown);
  // isMusic() is the reverse of the tick: it returns true while the tick is hidden, so with a
  // stored 0 it is true.
  EXPECT_EQ(SettingsController::isMusic(), !GetParam().tickShown);

  auto before = engine().service<AudioService>().music();
  ASSERT_TRUE(before);
  click("winSettings/btnMusic");
  frames(1);
  auto after = engine().service<AudioService>().music();
  ASSERT_TRUE(after);
  // Volume and clip name would look the same after a restart, so the source that plays is compared
  // as well.
  EXPECT_EQ(after->source, before->source) << "the same music plays on, not restarted";
  EXPECT_EQ(GlobalValue::GameMusic(), GetParam().afterClick);
  EXPECT_EQ(active("winSettings/btnMusic/tickMusic"), GetParam().afterClick == 1.f);
  EXPECT_EQ(music(), std::make_pair(std::string("MenuMusic"), GetParam().afterClick));
}

// 0.5 is not exactly 1, so it opens without a tick and a click raises it to 1, just like 0 and a
// value never stored.
INSTANTIATE_TEST_SUITE_P(Stored, MusicSwitchTest,
                         ::testing::Values(MusicCase{"Off", 0.f, false, 1.f}, MusicCase{"On", 1.f, true, 0.f},
                                           MusicCase{"Half", 0.5f, false, 1.f},
                                           MusicCase{"NeverStored", std::nullopt, false, 1.f}),
                         [](const auto& row) { return std::string(row.param.name); });

TEST_F(SettingsControllerTest, SecondMusicClickSilencesAgain) {
  GlobalValue::SetGameMusic(0.f);
  loadScreen();
  openWindow();
  click("winSettings/btnMusic");
  // Both clicks fall into the same frame: 0 becomes 1 and then 0 again, so the second must read
  // what the first one stored.
  click("winSettings/btnMusic");
  frames(1);
  EXPECT_EQ(GlobalValue::GameMusic(), 0.f);
  EXPECT_FALSE(active("winSettings/btnMusic/tickMusic"));
  EXPECT_EQ(music().second, 0.f);
}

TEST_F(SettingsControllerTest, MusicSwitchWithoutAnyMusicStillStoresAndTicks) {
  GlobalValue::SetGameMusic(1.f);
  // The scene has neither a sound manager nor music, so the switch must work with nothing to turn
  // down.
  loadScene(R"({"objects": []})", "MainMenu");
  openWindow();
  click("winSettings/btnMusic");
  EXPECT_EQ(GlobalValue::GameMusic(), 0.f);
  EXPECT_FALSE(active("winSettings/btnMusic/tickMusic"));
}

TEST_F(SettingsControllerTest, SoundSwitchIsStoredAndReopensAsLeft) {
  loadScreen();
  openWindow();
  EXPECT_TRUE(active("winSettings/btnSound/tickSound")) << "a fresh install plays sounds";
  click("winSettings/btnSound");
  EXPECT_FALSE(active("winSettings/btnSound/tickSound"));
  // 1 stands for sound switched off, and a value never stored counts as on.
  EXPECT_EQ(GlobalValue::GameSound(), 1);
  closeWindow();

  // This is a new instance of the window, so its hidden tick can only come from the stored
  // setting.
  openWindow();
  EXPECT_FALSE(active("winSettings/btnSound/tickSound"));
  click("winSettings/btnSound");
  EXPECT_TRUE(active("winSettings/btnSound/tickSound"));
  EXPECT_EQ(GlobalValue::GameSound(), 0);
}

TEST_F(SettingsControllerTest, CoinTotalIsTheOneAtOpening) {
  GlobalValue::SetTotalCoins(120);
  loadScreen();
  openWindow();
  // The window reads the total once: it still shows 120 two frames after the store changed to 170.
  GlobalValue::SetTotalCoins(170);
  frames(2);
  EXPECT_EQ(text("winSettings/txtTotalCoins"), "120");
}

// One way of playing a one-shot sound, wrapped so that the same test can run it with sounds off
// and then on.
struct OneShotCase {
  const char* name;
  std::function<void(SoundManager&)> play;
  friend void PrintTo(const OneShotCase& c, std::ostream* os) { *os << c.name; }
};

class SoundSwitchTest : public SettingsControllerTest, public ::testing::WithParamInterface<OneShotCase> {};

// Every way to play a one-shot goes quiet once the switch is off, and sounds again once it is
// back on; the music plays on throughout.
TEST_P(SoundSwitchTest, SwitchedOffOneShotsAreNotHeard) {
  GlobalValue::SetGameMusic(1.f);
  loadScreen();
  // The manager belongs to the loaded scene, and the pointer is dereferenced unchecked, so
  // loadScreen has to come first.
  SoundManager& manager = *SoundManager::Instance();
  // "Shot" is given the button click clip, so that one count of "ButtonClick" covers the calls by
  // name as well as those that pass the clip.
  manager.additionalGameSounds = {{"Shot", manager.defaultSounds.buttonClickSound}};
  openWindow();
  click("winSettings/btnSound");
  GetParam().play(manager);
  frames(1);
  EXPECT_EQ(heard("ButtonClick"), 0);
  EXPECT_EQ(music().second, 1.f);

  click("winSettings/btnSound");
  GetParam().play(manager);
  frames(1);
  // One voice or more is enough, because the count cannot tell the sound played here from other
  // voices of the same clip.
  EXPECT_GT(heard("ButtonClick"), 0);
}

INSTANTIATE_TEST_SUITE_P(
    OneShots, SoundSwitchTest,
    ::testing::Values(
        OneShotCase{"DefaultSound", [](SoundManager& m) { m.PlayDefaultSound(m.defaultSounds.buttonClickSound); }},
        OneShotCase{"NamedSound", [](SoundManager& m) { m.PlaySound("Shot", true); }},
        OneShotCase{"SoundAtLocation", [](SoundManager& m) { m.PlaySoundAtLocation("Shot", glm::vec3(0.f)); }},
        OneShotCase{"Clip",
                    [](SoundManager& m) { m.PlayClip(m.defaultSounds.buttonClickSound, glm::vec3(0.f), 1.f, 1.f); }}),
    [](const auto& row) { return std::string(row.param.name); });

}  // namespace
}  // namespace sl
