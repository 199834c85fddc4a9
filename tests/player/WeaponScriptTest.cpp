/*
 * Drives one WeaponScript through simulated keys and mouse buttons and checks firing, aiming,
 * running, reloading and casings. A test first calls loadWeapon, which builds the scene, runs one
 * frame and sets the gun and animator pointers that the helpers use. Input set by key and mouse
 * stays down until it is released, so the tests change it and then step frames to let the weapon
 * read it. Results are read from the magazine count, the Animator, the playing voices and the live
 * particles. Reload and casing tests depend on the lengths of the shipped clips, so their waits
 * are tied to that content.
 */
#include "player/WeaponScript.h"

#include <gtest/gtest.h>

#include "platform/anim/AnimRegistration.h"
#include "platform/anim/Animator.h"
#include "platform/audio/AudioRegistration.h"
#include "platform/audio/AudioService.h"
#include "platform/audio/AudioSource.h"
#include "platform/input/InputService.h"
#include "platform/physics/CharacterMover.h"
#include "platform/physics/PhysicsRegistration.h"
#include "platform/physics/PhysicsService.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/Particles.h"
#include "platform/render/RenderRegistration.h"
#include "player/PlayerRegistration.h"
#include "testing/EngineFixture.h"

namespace sl::testing {
namespace {

// One weapon of the range on its own: the shipped controllers and casing, a shot sound and a
// muzzle particle system under it. `settings` adds fields to the WeaponScript, each followed
// by a comma.
class WeaponScriptTest : public EngineTest {
protected:
  WeaponScriptTest() {
    registerPhysicsComponents();
    registerRenderComponents();
    registerAudioComponents();
    registerAnimComponents();
    registerPlayerComponents();
    engine().service<PhysicsService>();
  }

  // The settings are spliced in ahead of "au_shot", which is why each field needs its trailing
  // comma; an empty string is fine too. Loading replaces the scene, so gun and animator are
  // fetched again after the first frame.
  void loadWeapon(const std::string& settings, const std::string& controller = "Weapon") {
    loadScene(R"({"objects": [
      {"id": "gun", "name": "gun", "position": [0, 1, 0], "components": [
        {"type": "WeaponScript", )" +
              settings + R"( "au_shot": "GunShot", "casing": "CasingPistol",
         "casingSpawn": "port", "casingForce": [3, 0, 0]},
        {"type": "Animator", "controller": ")" +
              controller + R"("},
        {"type": "AudioSource"}],
       "children": [
         {"id": "port", "name": "port", "position": [0.1, 0, 0], "rotation": [0, 90, 0]},
         {"name": "flash", "components": [{"type": "Particles", "maxParticles": 40}]}]}]})");
    frames(1);
    gun = engine().find("gun")->getComponent<WeaponScript>();
    animator = engine().find("gun")->getComponent<Animator>();
  }
  InputService& input() { return engine().service<InputService>(); }
  void key(Key k, bool down) { input().setKey(k, down); }
  void mouse(int button, bool down) { input().setMouseButton(button, down); }
  // One press of the left button: down for a frame, then up.
  void click() {
    mouse(0, true);
    frames(1);
    mouse(0, false);
    frames(1);
  }
  // Each comparison adds 0 or 1, so looping voices and other clips don't count. The null check on
  // the clip has to come before its name is read.
  int shotSounds() {
    int count = 0;
    for (const VoiceReport& voice : engine().service<AudioService>().voices())
      count += voice.oneShot && voice.clip && voice.clip->name() == "GunShot";
    return count;
  }
  // Cartridges fired while the left button is held `frames` frames, at rof 0.25.
  int shotsWhileHeld(bool automatic, int heldFrames) {
    // A weapon that is already loaded is kept as it is. The one made here has 50 cartridges, far
    // more than the callers' 60 frames can use, so the count is limited by the firing rules and
    // not by an empty magazine.
    if (!gun)
      loadWeapon(std::string(R"("magSize": 50, "rof": 0.25, "automatic": )") + (automatic ? "true" : "false") + ",");
    const int before = gun->mag;
    mouse(0, true);
    frames(heldFrames);
    // The button is still down on return; the shots are the drop in the magazine since the press.
    return before - gun->mag;
  }
  // Starts a single-cartridge reload of an empty magazine with one press of R, lets it run a
  // second and then holds a mouse button for a frame.
  bool singleReloadingAfterHolding(int button) {
    // Four cartridges leave the reload unfinished after its first second, which the check on
    // reloading confirms before the mouse button goes down. Without that, a reload that had ended
    // by itself would look like one that was interrupted.
    loadWeapon(R"("magSize": 4, "loadType": 1,)", "WeaponSingle");
    gun->mag = 0;
    key(SDL_SCANCODE_R, true);
    frames(1);
    key(SDL_SCANCODE_R, false);
    seconds(1.0);
    EXPECT_TRUE(gun->reloading);
    mouse(button, true);
    frames(1);
    return gun->reloading;
  }
  int particles() { return engine().find("flash")->getComponent<Particles>()->liveCount(); }

  WeaponScript* gun = nullptr;
  Animator* animator = nullptr;
};

TEST_F(WeaponScriptTest, AFullMagazineBeforeTheFirstFrameAndTheControllerFoundBelow) {
  loadWeapon(R"("magSize": 12,)");
  EXPECT_EQ(gun->mag, 12);
  EXPECT_EQ(gun->a.get(), animator);
  EXPECT_NE(gun->au.get(), nullptr);
  EXPECT_EQ(gun->ps.size(), 1u);
  EXPECT_EQ(gun->co.get(), nullptr);
}

TEST_F(WeaponScriptTest, AShotTakesACartridgePlaysTheSoundThrowsTenParticlesAndCrossFades) {
  loadWeapon(R"("magSize": 3,)");
  mouse(0, true);
  frames(1);
  EXPECT_EQ(gun->mag, 2);
  EXPECT_EQ(shotSounds(), 1);
  EXPECT_EQ(particles(), 10);
  // The cross-fade may still be running or may already be over, so the state is accepted as the
  // next or the current one.
  EXPECT_TRUE(animator->nextStateName() == "Shoot" || animator->currentStateName() == "Shoot");
  // The right button goes down and stays down; half a second later a new click has to choose the
  // aimed shot state instead of the hip one.
  mouse(1, true);
  mouse(0, false);
  frames(30);
  click();
  EXPECT_TRUE(animator->nextStateName() == "AimShoot" || animator->currentStateName() == "AimShoot");
}

// All inputs arrive in the same frame with no cartridge left. The shot must be refused without
// skipping the Animator update, or the parameters checked at the end would keep old values.
TEST_F(WeaponScriptTest, AnEmptyMagazineFiresNothingButTheControllerStillGetsEveryParameter) {
  loadWeapon(R"("magSize": 5,)");
  gun->mag = 0;
  key(SDL_SCANCODE_W, true);
  key(SDL_SCANCODE_SPACE, true);
  key(SDL_SCANCODE_R, true);
  mouse(1, true);
  mouse(0, true);
  frames(1);
  EXPECT_EQ(gun->mag, 0);
  EXPECT_EQ(shotSounds(), 0);
  EXPECT_EQ(particles(), 0);
  EXPECT_NE(animator->nextStateName(), "AimShoot");
  EXPECT_TRUE(animator->getBool("aiming"));
  EXPECT_TRUE(animator->getBool("jumping"));
  EXPECT_TRUE(animator->getBool("reloading"));
  EXPECT_TRUE(animator->getBool("grounded"));
  EXPECT_GT(animator->getFloat("curSpeed"), 0.f);
}

// Both mouse buttons stay down throughout, so the change in behaviour comes from the movement keys
// alone. While W and Left Shift are held the magazine stays at 5 for two seconds and curSpeed
// approaches 2.
TEST_F(WeaponScriptTest, RunningBlocksAimingAndFiringInTheSameFrame) {
  loadWeapon(R"("magSize": 5, "automatic": true,)");
  key(SDL_SCANCODE_W, true);
  key(SDL_SCANCODE_LSHIFT, true);
  mouse(1, true);
  mouse(0, true);
  frames(1);
  EXPECT_FALSE(gun->aiming);
  EXPECT_EQ(gun->mag, 5);
  seconds(2);
  EXPECT_NEAR(gun->curSpeed, 2.f, 0.01f);
  EXPECT_EQ(gun->mag, 5);
  // Left Shift without moving is no run: aiming and firing come back.
  key(SDL_SCANCODE_W, false);
  // One frame is enough: the automatic weapon takes up the button that is still held and goes from
  // 5 to 4 without a new press.
  frames(1);
  EXPECT_TRUE(gun->aiming);
  EXPECT_EQ(gun->mag, 4);
  seconds(2);
  EXPECT_NEAR(gun->curSpeed, 0.f, 0.01f);
}

TEST_F(WeaponScriptTest, SemiAutomaticFiresOnceForAPressHeldASecond) { EXPECT_EQ(shotsWhileHeld(false, 60), 1); }

// The 60 frames end just before 1 s, so the fifth shot, due at 1 s, falls outside the count.
TEST_F(WeaponScriptTest, AutomaticFiresEveryRofWhileHeld) {
  // rof 0.25: shots at 0, 0.25, 0.5 and 0.75 s.
  EXPECT_EQ(shotsWhileHeld(true, 60), 4);
}

TEST_F(WeaponScriptTest, AClickOnAScreenButtonIsNoShot) {
  loadWeapon(R"("magSize": 5, "automatic": true,)");
  // Points left of x = 100 count as covered by a button. The weapon is automatic, so each of the
  // ten frames at x = 50 would be a chance to fire; at x = 500 the same click takes one cartridge.
  input().setPointerBlocker([](glm::vec2 point) { return point.x < 100.f; });
  input().setPointer({50.f, 50.f});
  mouse(0, true);
  frames(10);
  mouse(0, false);
  frames(1);
  EXPECT_EQ(gun->mag, 5);
  input().setPointer({500.f, 50.f});
  click();
  EXPECT_EQ(gun->mag, 4);
}

TEST_F(WeaponScriptTest, MagazineReloadRunsWhileRIsHeldAndRefillsWithTheClipsEvent) {
  loadWeapon(R"("magSize": 2, "rof": 0.3,)");
  click();
  // With the two frames of the click itself, 22 frames pass between the presses, about 0.37 s.
  // That is longer than the rof of 0.3, so the second click fires and empties the magazine.
  frames(20);
  click();
  frames(30);
  ASSERT_EQ(gun->mag, 0);
  // The last casing came out with the magazine empty: the slide-lock layer is on.
  EXPECT_EQ(animator->layerWeight(1), 1.f);

  // Half a second of R begins a reload but ends before the clip's load mark. The long wait
  // afterwards shows that no late event fills the magazine.
  key(SDL_SCANCODE_R, true);
  frames(30);
  key(SDL_SCANCODE_R, false);
  frames(1);
  EXPECT_FALSE(gun->reloading);
  seconds(2.5);
  EXPECT_EQ(gun->mag, 0) << "a reload let go before its load mark loads nothing";

  key(SDL_SCANCODE_R, true);
  // R is still down here, so the weapon counts as reloading even though both cartridges are back;
  // the refill also switches the slide-lock layer off.
  seconds(2.2);
  EXPECT_TRUE(gun->reloading);
  EXPECT_EQ(gun->mag, 2);
  EXPECT_EQ(animator->layerWeight(1), 0.f);
}

// One frame of R starts the whole sequence, unlike the magazine reload, which needs the key held.
// Cartridges go in one at a time, at least one within the first second, and the reload ends by
// itself at 3.
TEST_F(WeaponScriptTest, SingleReloadKeepsGoingAfterRIsReleasedUntilFull) {
  loadWeapon(R"("magSize": 3, "loadType": "Single",)", "WeaponSingle");
  gun->mag = 0;
  key(SDL_SCANCODE_R, true);
  frames(1);
  key(SDL_SCANCODE_R, false);
  frames(1);
  EXPECT_TRUE(gun->reloading);
  seconds(1.0);
  EXPECT_TRUE(gun->reloading);
  EXPECT_GE(gun->mag, 1);
  seconds(2.0);
  EXPECT_EQ(gun->mag, 3);
  EXPECT_FALSE(gun->reloading);
  seconds(1.0);
  EXPECT_EQ(gun->mag, 3) << "no cartridge beyond the magazine's size";
}

// The left button ends the reload even though cartridges are still missing; the next test does the
// same with the right one.
TEST_F(WeaponScriptTest, SingleReloadStopsWhenTheLeftButtonIsHeld) { EXPECT_FALSE(singleReloadingAfterHolding(0)); }

TEST_F(WeaponScriptTest, SingleReloadStopsWhenTheRightButtonIsHeld) { EXPECT_FALSE(singleReloadingAfterHolding(1)); }

TEST_F(WeaponScriptTest, ACasingFliesOutAlongTheSpawnsAxesParentedToTheWeapon) {
  loadWeapon(R"("magSize": 5,)");
  gun->Eject();
  GameObject* shell = engine().find("CasingPistol");
  ASSERT_NE(shell, nullptr);
  EXPECT_EQ(shell->transform().parent(), &engine().find("gun")->transform());
  frames(3);
  // "port" is turned 90 degrees about y: its x axis is the world's -z.
  const glm::vec3 velocity = shell->getComponent<Rigidbody>()->velocity();
  // The casing force of 3 along the port's x axis has to show up as negative z speed with hardly
  // any along x. Used unrotated, the same force would push along world x.
  EXPECT_LT(velocity.z, -0.5f);
  EXPECT_NEAR(velocity.x, 0.f, 0.2f);
  // After this wait the casing is gone, so the shell pointer must not be used again.
  seconds(WeaponScript::kCasingSeconds + 0.1);
  EXPECT_EQ(engine().find("CasingPistol"), nullptr);
}

TEST_F(WeaponScriptTest, ABadMagazineSizeNamesTheField) {
  try {
    // Zero is refused with an error. The text is searched for the field's name alone, so the rest
    // of the message may change.
    loadWeapon(R"("magSize": 0,)");
    FAIL() << "loaded";
  } catch (const std::exception& error) {
    EXPECT_NE(std::string(error.what()).find("magSize"), std::string::npos) << error.what();
  }
}

}  // namespace
}  // namespace sl::testing
