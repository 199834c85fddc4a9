/*
 * Changes settings in the shipped settings and controls windows, reopens the store from its file,
 * and checks that the game applies what was kept. The usual path is openSettings(), slide() or
 * click(), restart(), then play() and a look at the component that should have taken the value.
 * restart() renews only the store and the noted display mode; where the running engine could still
 * hold the new value, a test also calls restartEngine() and registers the modules again. Prefs
 * works on the store the fixture owns, so it is detached before that store closes.
 */
#include <functional>
#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "app/Display.h"
#include "app/Modules.h"
#include "core/Difficulty.h"
#include "core/GlobalValue.h"
#include "npc/AI.h"
#include "platform/audio/AudioService.h"
#include "platform/engine/Application.h"
#include "platform/engine/Console.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Template.h"
#include "platform/fps/AimAndBob.h"
#include "platform/fps/NpcAttack.h"
#include "platform/fps/PlayHud.h"
#include "platform/fps/PlayerControls.h"
#include "platform/fps/PlayerLook.h"
#include "platform/fps/Weapon.h"
#include "platform/input/InputService.h"
#include "platform/render/Camera.h"
#include "platform/store/KeyValueStore.h"
#include "platform/store/Prefs.h"
#include "platform/ui/Button.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiService.h"
#include "player/CameraControl.h"
#include "player/CaptionBoard.h"
#include "player/HudPalette.h"
#include "player/SoldierMarkers.h"
#include "testing/EngineFixture.h"

namespace sl::testing {
namespace {

// Each of the player's settings, changed in the shipped settings window as a player would, then
// the game closed and started again on the same store: the new run must apply what was stored.
class SettingsRestartTest : public EngineTest {
protected:
  SettingsRestartTest() {
    registerModules();
    open();
  }
  // Prefs holds a plain pointer to the store, so it lets go before the member is destroyed. The
  // display mode is shared by the whole process and goes back to windowed with vsync, or the next
  // test would start with this one's choice.
  ~SettingsRestartTest() override {
    Prefs::use(nullptr);
    Application::noteDisplayMode(false, true);
  }

  // The file name is the same on every call, so a second call finds what the first store wrote.
  void open() {
    store_ = KeyValueStore::open(folder_.path() / "prefs.sqlite3");
    ASSERT_TRUE(store_);
    Prefs::use(store_.get());
  }
  // What a restart leaves: only the file.
  void restart() {
    // The order matters: Prefs lets go first, then the store closes, and only then is the file
    // opened again.
    Prefs::use(nullptr);
    store_.reset();
    // The display mode is kept outside the store, so it is reset by hand; otherwise a choice could
    // seem restored without having been read.
    Application::noteDisplayMode(false, true);
    open();
  }

  // Can be called more than once in a test; each call loads the main menu afresh and opens the
  // window from there. The frames let the menu start before its button is clicked, and the window
  // open before its controls are looked up.
  void openSettings() {
    GlobalValue::SetFirstRun(1);
    GlobalValue::SetGameMusic(1.f);
    engine().scenes().load("MainMenu");
    frames(2);
    ASSERT_TRUE(Console::resolve(engine(), "btnSettings").getComponent<Button>()->click());
    frames(1);
  }
  // The key names both the row and its slider: "TextSize" gives
  // winSettings/Panel/TextSize/sldTextSize. The settings window must be open.
  void slide(const std::string& key, float value) {
    Console::resolve(engine(), "winSettings/Panel/" + key + "/sld" + key).getComponent<Slider>()->setValue(value);
  }
  void click(const std::string& key) {
    ASSERT_TRUE(Console::resolve(engine(), "winSettings/Panel/btn" + key).getComponent<Button>()->click());
  }
  void play() {
    engine().scenes().load("GamePlay");
    frames(2);
  }
  // Looked up at each call, because loading a scene builds a new player; a reference kept from
  // before a load must not be used.
  PlayerLook& look() { return *Console::resolve(engine(), "player/leanObj/lookObj").getComponent<PlayerLook>(); }

  // Declared before the store and so destroyed after it: the database file closes before its
  // folder goes.
  TempFolder folder_;
  std::unique_ptr<KeyValueStore> store_;
};

TEST_F(SettingsRestartTest, LookSensitivityScalesEveryTurn) {
  openSettings();
  slide("LookSensitivity", 2.5f);
  restart();
  play();
  EXPECT_FLOAT_EQ(look().sensitivityFactor, 2.5f);
}

TEST_F(SettingsRestartTest, ScopeSensitivityScalesTheNarrowedView) {
  openSettings();
  slide("ScopeSensitivity", 0.5f);
  restart();
  play();
  EXPECT_FLOAT_EQ(look().scopedSensitivityFactor, 0.5f);
}

TEST_F(SettingsRestartTest, InvertLookTurnsTheVerticalOver) {
  openSettings();
  click("InvertLook");
  restart();
  play();
  EXPECT_TRUE(look().invertVertical);
}

TEST_F(SettingsRestartTest, FieldOfViewWidensTheCameraAndItsUnzoomedView) {
  openSettings();
  slide("FieldOfView", 75.f);
  restart();
  play();
  // Both values count: the camera's present view, and the one the look returns to after zooming.
  EXPECT_FLOAT_EQ(Console::resolve(engine(), "mainCam").getComponent<Camera>()->fieldOfView, 75.f);
  EXPECT_FLOAT_EQ(look().normalFieldOfView, 75.f);
}

TEST_F(SettingsRestartTest, MusicVolumeScalesTheMusic) {
  openSettings();
  slide("MusicVolume", 0.4f);
  restart();
  engine().scenes().load("MainMenu");
  frames(2);
  std::optional<VoiceReport> music = engine().service<AudioService>().music();
  ASSERT_TRUE(music);
  // The slider scales the game's own music level and does not replace it: a level of 1 with the
  // slider at 0.4 gives 0.4.
  EXPECT_NEAR(music->volume, GlobalValue::GameMusic() * 0.4f, 1e-4f);
}

TEST_F(SettingsRestartTest, EffectsVolumeScalesEverySoundButTheMusic) {
  openSettings();
  slide("EffectsVolume", 0.3f);
  restart();
  play();
  // The flag selects the music (true) or all other sounds (false), so the second check shows that
  // the music is left alone.
  EXPECT_FLOAT_EQ(engine().service<AudioService>().groupVolume(false), 0.3f);
  EXPECT_FLOAT_EQ(engine().service<AudioService>().groupVolume(true), 1.f);
}

TEST_F(SettingsRestartTest, TextSizeGrowsTheWindowsAtOnceAndAfterARestart) {
  openSettings();
  const glm::vec2 screen(engine().service<InputService>().screenSize());
  // The button's height before the change is the measure for the end of the test. The screen size
  // is read once, so both heights are worked out for the same screen.
  const float designed = RectTransform::screenRect(Console::resolve(engine(), "btnSettings"), screen).size().y;
  slide("TextSize", 1.5f);
  EXPECT_FLOAT_EQ(engine().service<UiService>().textScale(), 1.5f) << "seen while the window is open";
  restart();
  // The slider has already set the scale in the running engine. Only a new engine proves that the
  // larger size comes from the store.
  restartEngine();
  registerModules();
  engine().scenes().load("MainMenu");
  frames(2);
  EXPECT_FLOAT_EQ(RectTransform::screenRect(Console::resolve(engine(), "btnSettings"), screen).size().y,
                  designed * 1.5f);
}

TEST_F(SettingsRestartTest, BulletCameraOffIsKept) {
  openSettings();
  // The single click below turns the setting off only if it starts on.
  EXPECT_TRUE(GlobalValue::BulletCamera());
  click("BulletCamera");
  restart();
  EXPECT_FALSE(GlobalValue::BulletCamera());
  // Opens the window again to see that the tick shows the stored choice, and not just that the
  // value was kept.
  openSettings();
  EXPECT_FALSE(Console::resolve(engine(), "winSettings/Panel/btnBulletCamera/Box/tickBulletCamera").activeSelf());
}

TEST_F(SettingsRestartTest, ThirdPersonOffRefusesTheToggle) {
  openSettings();
  click("ThirdPersonAllowed");
  restart();
  play();
  CameraControl& camera = *Console::resolve(engine(), "mainCam").getComponent<CameraControl>();
  EXPECT_FALSE(camera.views.allowThirdPerson);
  engine().service<InputService>().virtualInput().tap("Toggle Camera", InputService::kConsoleHolder);
  // The tap needs frames to be handled; checked at once, the view would still be first person
  // whether or not the toggle was refused.
  frames(2);
  EXPECT_FALSE(camera.inThirdPerson());
}

TEST_F(SettingsRestartTest, FullscreenAndVSyncOpenTheNextWindowAsStored) {
  openSettings();
  click("Fullscreen");
  EXPECT_TRUE(Application::fullscreen());
  click("VSync");
  EXPECT_FALSE(Application::vsync());
  restart();
  RunOptions run;
  run.dataDir = folder_.path() / "data";
  // restart() has put the noted mode back to windowed with vsync, the opposite of both choices, so
  // the values expected here can only come from the store.
  const Display::Options options = Display::optionsFor(run);
  EXPECT_TRUE(options.settings.fullscreen);
  EXPECT_FALSE(options.vsync);
}

// Hard, chosen in the settings, reaches the next level's soldiers: the first soldier out on the
// Railyard raises its rifle faster and hits harder than the same soldier at Normal.
TEST_F(SettingsRestartTest, DifficultyScalesTheSoldiersOfTheNextLevel) {
  // Returns the two numbers and not the soldier, which does not outlive the next scene load. A
  // fatal assertion cannot be used in a lambda that returns a value, so a missing soldier is noted
  // and gives zeros, which the check after the first call stops on.
  const auto firstSoldier = [&] {
    GlobalValue::SetSelectedLevel(5);
    play();
    frames(120);  // the first wave is out
    AI* soldier = findObjectOfType<AI>();
    EXPECT_TRUE(soldier);
    return soldier ? std::pair(soldier->shotTimings.delayShootTime, soldier->getComponent<NpcAttack>()->damage)
                   : std::pair(0.f, 0.f);
  };
  const auto [normalRaise, normalDamage] = firstSoldier();
  // One product covers both numbers. If either were zero, its scaled comparison below would hold
  // as 0 == 0 and prove nothing.
  ASSERT_GT(normalRaise * normalDamage, 0.f);
  openSettings();
  EXPECT_EQ(Console::resolve(engine(), "winSettings/Panel/btnDifficulty/txtDifficulty").getComponent<Text>()->text,
            "NORMAL");
  click("Difficulty");
  EXPECT_EQ(Console::resolve(engine(), "winSettings/Panel/btnDifficulty/txtDifficulty").getComponent<Text>()->text,
            "HARD");
  restart();
  // The factors are read from the difficulty itself, so the test still holds when their numbers
  // are tuned.
  const Difficulty& hard = *Difficulty::named("Hard");
  const auto [hardRaise, hardDamage] = firstSoldier();
  EXPECT_EQ(hardRaise, normalRaise * hard.reactionTime);
  EXPECT_EQ(hardDamage, normalDamage * hard.damage);
}

// Every coloured piece of the HUD takes the chosen palette's colour.
TEST_F(SettingsRestartTest, ColourBlindPaletteColoursTheHud) {
  openSettings();
  click("ColorPalette");
  EXPECT_EQ(Console::resolve(engine(), "winSettings/Panel/btnColorPalette/txtColorPalette").getComponent<Text>()->text,
            "DEUTERANOPIA");
  restart();
  play();
  // One click on a fresh store leads to choice 1, the palette whose label was checked above.
  const HudPalette& palette = *HudPalette::forChoice(1);
  const PlayHud& hud = *findObjectOfType<PlayHud>();
  EXPECT_EQ(hud.healthColor, palette.health);
  EXPECT_EQ(hud.lowHealthColor, palette.lowHealth);
  EXPECT_EQ(hud.hitColor, palette.hit);
  EXPECT_EQ(hud.headShotColor, palette.headShot);
  EXPECT_EQ(hud.killColor, palette.kill);
  // From here on the check includes the texts and images themselves, since a colour held in a
  // field does not yet show on the screen.
  EXPECT_EQ(hud.txtHeadshot->color, palette.kill);
  EXPECT_EQ(hud.imgHitDirection->color, palette.damageArrow);
  const SoldierMarkers& markers = *findObjectOfType<SoldierMarkers>();
  EXPECT_EQ(markers.chevronColor, palette.soldierMarker);
  EXPECT_EQ(markers.imgLastSoldier->color, palette.soldierMarker);
  const CaptionBoard& board = *findObjectOfType<CaptionBoard>();
  EXPECT_EQ(board.txtSubtitle->color, palette.subtitle);
  EXPECT_EQ(board.txtCaptions->color, palette.caption);
}

// Rebinding "Fire" to a key in the controls window: after a restart the key fires and the left
// mouse button, which the key's former control (none here) would have taken, no longer does.
TEST_F(SettingsRestartTest, FireReboundToAKeyFiresWithItAfterARestart) {
  openSettings();
  click("KeyBindings");
  frames(1);
  ASSERT_TRUE(Console::resolve(engine(), "winKeyBindings/Panel/Rows/BindingRow0").getComponent<Button>()->click());
  frames(1);
  // The row clicked above is waiting for a key. K is held across a frame so that the window sees
  // it, and released before the restart.
  engine().service<InputService>().setKey(SDL_SCANCODE_K, true);
  frames(1);
  engine().service<InputService>().setKey(SDL_SCANCODE_K, false);
  frames(1);
  EXPECT_EQ(Prefs::getString("BindFire"), "K");

  restart();
  // The old engine's input already knows the new binding; a new engine must learn it from the
  // store.
  restartEngine();
  registerModules();
  play();
  frames(60);  // the weapon comes up
  InputService& input = engine().service<InputService>();
  Weapon* weapon = findObjectOfType<Weapon>();
  ASSERT_TRUE(weapon);
  const int loaded = weapon->roundsInMagazine();
  input.setMouseButton(0, true);
  frames(2);
  input.setMouseButton(0, false);
  // Half a second more gives a late shot time to show before the rounds are counted.
  frames(30);
  EXPECT_EQ(weapon->roundsInMagazine(), loaded) << "the left mouse button still fires";
  input.setKey(SDL_SCANCODE_K, true);
  frames(2);
  input.setKey(SDL_SCANCODE_K, false);
  frames(2);
  EXPECT_EQ(weapon->roundsInMagazine(), loaded - 1);
}

// The player's shipped bob and roll, scaled by the two comfort sliders (at 0 the view neither
// bobs nor rolls; the weapon's own bob is not the view's).
TEST_F(SettingsRestartTest, HeadBobAndCameraShakeScaleTheViewsBobAndRoll) {
  play();
  const AimAndBob& before = *Console::resolve(engine(), "player").getComponent<AimAndBob>();
  // The numbers are copied out because the component they come from is gone once the menu loads.
  const struct {
    float walkStrafeRoll, sprintStrafeRoll, lookRoll;
    glm::vec2 walkBob;
  } shipped{before.walkStrafeRoll, before.sprintStrafeRoll, before.lookRoll, before.walkBob};
  // A shipped roll of zero would make the halved value below match without any scaling.
  ASSERT_GT(shipped.walkStrafeRoll, 0.f);
  openSettings();
  slide("HeadBob", 0.f);
  slide("CameraShake", 0.5f);
  restart();
  play();
  const AimAndBob& bob = *Console::resolve(engine(), "player").getComponent<AimAndBob>();
  EXPECT_EQ(bob.positionBob, glm::vec2(0.f));
  EXPECT_EQ(bob.angleBob, glm::vec3(0.f));
  EXPECT_FLOAT_EQ(bob.walkStrafeRoll, shipped.walkStrafeRoll * 0.5f);
  EXPECT_FLOAT_EQ(bob.sprintStrafeRoll, shipped.sprintStrafeRoll * 0.5f);
  EXPECT_FLOAT_EQ(bob.lookRoll, shipped.lookRoll * 0.5f);
  EXPECT_EQ(bob.walkBob, shipped.walkBob);
}

// The three hold-or-toggle switches of the controls window reach the player's controls.
TEST_F(SettingsRestartTest, HoldOrToggleChoicesReachThePlayersControls) {
  openSettings();
  // The three switches are in the controls window, which opens from a button in the settings
  // window, so that one comes first.
  ASSERT_TRUE(Console::resolve(engine(), "winSettings/Panel/btnKeyBindings").getComponent<Button>()->click());
  frames(1);
  for (const char* name : {"HoldToZoom", "HoldToCrouch", "HoldToLean"})
    ASSERT_TRUE(Console::resolve(engine(), std::string("winKeyBindings/Panel/Rows/btn") + name)
                    .getComponent<Button>()
                    ->click());
  restart();
  play();
  const PlayerControls& controls = *Console::resolve(engine(), "player").getComponent<PlayerControls>();
  // Each switch was clicked once, so the different results come from different defaults: zoom and
  // crouch start as toggles and become holds, while lean starts as a hold and becomes a toggle.
  EXPECT_TRUE(controls.holdToZoom);
  EXPECT_TRUE(controls.holdToCrouch);
  EXPECT_FALSE(controls.holdToLean);
}

}  // namespace
}  // namespace sl::testing
