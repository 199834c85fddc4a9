/*
 * Checks which character model stands in for the player in third person, in which skin colour, and
 * that the weapon view goes off while it shows. The choices are saved through GlobalValue first,
 * then loadPlayer() builds the scene that reads them. After that a probe flips the camera's
 * third-person flag, and a frame or two let the body follow it.
 */
#include "player/ThirdPersonBody.h"

#include <gtest/gtest.h>

#include "core/GlobalValue.h"
#include "platform/fps/FpsRegistration.h"
#include "platform/fps/PlayerRelocation.h"
#include "platform/physics/Collider.h"
#include "platform/physics/PhysicsRegistration.h"
#include "platform/render/Camera.h"
#include "platform/render/RenderRegistration.h"
#include "platform/store/KeyValueStore.h"
#include "platform/store/Prefs.h"
#include "player/CameraControl.h"
#include "player/CameraProbe.h"
#include "player/PlayerRegistration.h"
#include "showcase/ShowcaseRegistration.h"
#include "showcase/SkinColors.h"
#include "testing/EngineFixture.h"

namespace sl::testing {
namespace {

// The shipped character models behind a player camera whose own steps are switched off, so a
// test decides when it is in third person.
class ThirdPersonBodyTest : public EngineTest {
protected:
  ThirdPersonBodyTest() {
    registerPhysicsComponents();
    registerRenderComponents();
    registerFpsComponents();
    registerShowcase();
    registerPlayerComponents();
    store_ = KeyValueStore::open(data_.path() / "prefs.sqlite3");
    Prefs::use(store_.get());
  }
  // Prefs holds a plain pointer to the store, so it is cleared before the member that owns the
  // store is destroyed.
  ~ThirdPersonBodyTest() override { Prefs::use(nullptr); }

  // Call this after saving the selected character and the skin colours, since the body is made
  // from them while the scene starts.
  void loadPlayer() {
    loadScene(R"({"objects": [
      {"id": "cam", "name": "cam", "components": [{"type": "CameraControl", "enabled": false}]},
      {"id": "weaponCam", "name": "weaponCam", "components": [{"type": "Camera"},
        {"type": "AimAndBob", "enabled": false, "weaponCamera": "weaponCam"}]},
      {"name": "player", "components": [{"type": "ThirdPersonBody", "cameraControl": "cam",
        "characterModels": ["CharacterRifleman", "CharacterScout", "CharacterMarksman"]}]}]})");
    frames(1);
    bodies = engine().find("player")->getComponent<ThirdPersonBody>();
    camera = engine().findAny("cam")->getComponent<CameraControl>();
    // The scene text does not link the camera to its AimAndBob, so the link is set here through
    // the probe.
    CameraProbe(*camera).aimAndBob() = engine().find("weaponCam")->getComponent<AimAndBob>();
  }
  bool weaponViewOn() { return engine().find("weaponCam")->getComponent<Camera>()->enabled(); }

  // Declared before the store so that it is destroyed after it: the database file is closed before
  // its folder goes.
  TempFolder data_;
  std::unique_ptr<KeyValueStore> store_;
  ThirdPersonBody* bodies = nullptr;
  CameraControl* camera = nullptr;
};

TEST_F(ThirdPersonBodyTest, TheSelectedCharactersModelShowsInThirdPersonInItsChosenSkinColour) {
  GlobalValue::SetSelectedCharacter(1);
  GlobalValue::SetSkinColor(1, 3);
  // A different colour for a character that is not selected; index 3 below shows that the selected
  // one's record was read.
  GlobalValue::SetSkinColor(0, 2);
  loadPlayer();
  ASSERT_NE(bodies->body.get(), nullptr);
  EXPECT_EQ(bodies->body->name(), "CharacterScout");
  EXPECT_FALSE(bodies->body->activeSelf()) << "first person hides it";
  CameraProbe(*camera).thirdPersonActive() = true;
  frames(2);
  EXPECT_TRUE(bodies->body->activeInHierarchy());
  EXPECT_EQ(bodies->body->getComponentInChildren<SkinColors>()->skinColorCurrentIndex, 3);
  EXPECT_TRUE(bodies->body->getComponentsInChildren<Collider>(true).empty());
  EXPECT_FALSE(weaponViewOn()) << "the body carries its own rifle";
  CameraProbe(*camera).thirdPersonActive() = false;
  frames(1);
  EXPECT_FALSE(bodies->body->activeSelf());
  EXPECT_TRUE(weaponViewOn());
}

TEST_F(ThirdPersonBodyTest, AColourIndexBeyondTheCharactersColoursKeepsItsFirst) {
  GlobalValue::SetSkinColor(0, 40);
  loadPlayer();
  CameraProbe(*camera).thirdPersonActive() = true;
  frames(2);
  EXPECT_EQ(bodies->body->getComponentInChildren<SkinColors>()->skinColorCurrentIndex, 0);
}

TEST_F(ThirdPersonBodyTest, ACharacterWithoutAModelShowsNoBodyAndSaysSo) {
  // The scene lists three models, for characters 0 to 2, so 3 is the first index without one.
  GlobalValue::SetSelectedCharacter(3);
  loadPlayer();
  EXPECT_EQ(bodies->body.get(), nullptr);
  EXPECT_TRUE(
      log().contains("ThirdPersonBody on \"player\": no model for character 3; the third person shows no body"));
}

}  // namespace
}  // namespace sl::testing
