/*
 * Drives the player camera through simulated frames of a small physics scene and checks where it
 * ends up and what state it keeps. Except for the plain angle test, a test first calls loadRig,
 * which builds the scene and refreshes the fixture's pointers, and then lets time pass so the
 * follow can settle. Input goes in as virtual button presses, and effects show only once a frame
 * has run. CameraProbe reads the state that the camera's public interface does not give, and
 * re-arms a landing dip without a real fall.
 */
#include "player/CameraControl.h"

#include <gtest/gtest.h>

#include "platform/engine/Time.h"
#include "platform/fps/FpsRegistration.h"
#include "platform/fps/PlayerCharacter.h"
#include "platform/fps/PlayerRelocation.h"
#include "platform/input/InputService.h"
#include "platform/math/Math.h"
#include "platform/physics/PhysicsRegistration.h"
#include "platform/physics/PhysicsService.h"
#include "platform/render/RenderRegistration.h"
#include "player/CameraProbe.h"
#include "player/PlayerRegistration.h"
#include "testing/EngineFixture.h"
#include "testing/PlayerRigScene.h"

namespace sl::testing {
namespace {

class CameraControlTest : public EngineTest {
protected:
  // Component types are registered before loadRig parses a scene that names them. The scene itself
  // is left to the tests, since some need scenery or load several scenes in turn.
  CameraControlTest() {
    registerPhysicsComponents();
    registerRenderComponents();
    registerFpsComponents();
    registerPlayerComponents();
    engine().service<PhysicsService>();
    engine().service<InputService>();
  }

  // A player on a floor (layer 11) and the camera rig apart from it: the look and the step
  // cycle on "rig", the camera on "mainCam" under it. `extraObjects` adds scenery, each
  // followed by a comma.
  void loadRig(const std::string& extraObjects = "") {
    PlayerRigScene rig;
    rig.object("player")["layer"] = 11;
    // The mask is 4294967295 - 2048, so every bit is set except bit 11. That is the player's
    // layer, and without the gap the player's own collider could count as an obstacle between
    // pivot and camera.
    rig.component("mainCam", "CameraControl") = {
        {"type", "CameraControl"}, {"playerObj", "player"}, {"clipMask", 4294965247u}};
    loadScene(rig.text(extraObjects));
    frames(1);
    // Taken anew at each load, because a test that loops over cases replaces the scene and the
    // pointers of the case before no longer serve.
    camera = engine().find("mainCam")->getComponent<CameraControl>();
    player = engine().find("player");
    aimAndBob = player->getComponent<AimAndBob>();
  }

  // A tap needs no release call, while hold lasts until release is called for the same button and
  // holder. None of them runs a frame, so the caller must.
  void tap(const std::string& button) { virtualInput().tap(button, InputService::kConsoleHolder); }
  void hold(const std::string& button) { virtualInput().press(button, InputService::kConsoleHolder); }
  void release(const std::string& button) { virtualInput().release(button, InputService::kConsoleHolder); }
  VirtualInput& virtualInput() { return engine().service<InputService>().virtualInput(); }

  // Built afresh on each call because it keeps a reference to the camera, which changes with every
  // loadRig.
  CameraProbe probe() { return CameraProbe(*camera); }
  glm::vec3 cameraPosition() const { return camera->transform().position(); }

  // Null until loadRig has run. The scene owns these objects; the fixture only points at them.
  CameraControl* camera = nullptr;
  GameObject* player = nullptr;
  AimAndBob* aimAndBob = nullptr;
};

// 370 leaves a remainder of 10, which lies within the limits, while 100 has nothing to wrap and is
// cut to 85. Wrapping comes first: clamping 370 to 360 before taking the remainder would give 0
// instead of 10.
TEST(CameraControlAngles, ClampAngleWrapsByTheRemainderThenClamps) {
  struct Case {
    float angle, min, max, expected;
  } cases[] = {
      {370.f, -360.f, 360.f, 10.f},
      {-400.f, -360.f, 360.f, -40.f},
      {100.f, -25.f, 85.f, 85.f},
      {-30.f, -25.f, 85.f, -25.f},
      // The remainder keeps the sign: -350 is not folded to 10.
      {-350.f, -25.f, 85.f, -25.f},
      {720.f, -360.f, 360.f, 0.f},
  };
  for (const Case& c : cases)
    EXPECT_FLOAT_EQ(CameraControl::ClampAngle(c.angle, c.min, c.max), c.expected)
        << c.angle << " in [" << c.min << ", " << c.max << "]";
}

TEST_F(CameraControlTest, TheCameraNamesThePlayerAndItsWeaponHolderForTheSoldiers) {
  loadRig();
  EXPECT_EQ(PlayerLinks::onMainCamera(), camera);
  const PlayerLinks::Found found = PlayerLinks::find();
  EXPECT_EQ(found.player, player);
  EXPECT_EQ(found.weaponHolder, engine().find("weaponObj"));
}

// The expected pull-in is the free distance less the zoom distance less a margin of 0.5: 3 - 6.5 -
// 0.5 = -4. A wall with one of the two passing tags gives 0, as if it were not there. The
// direction has length 2, yet the hit lies 3 away, so its length does not limit the search.
TEST_F(CameraControlTest, AWallBehindPullsTheCameraInUnlessItIsTaggedToLetItPass) {
  // The wall's face lies 3.3 units behind the pivot, so the 0.3-radius sphere touches it after 3.
  struct Case {
    const char* tag;
    float pullIn;
  } cases[] = {{"Untagged", 3.f - 6.5f - 0.5f}, {"Usable", 0.f}, {"NoHitMark", 0.f}};
  for (const Case& c : cases) {
    loadRig(std::string(R"({"name": "Wall", "tag": ")") + c.tag +
            R"(", "position": [0, 5, -3.4], "components": [{"type": "BoxCollider", "size": [6, 2, 0.2]}]},)");
    probe().zoomDistance() = 6.5f;
    EXPECT_NEAR(camera->AdjustLineOfSight({0.f, 5.f, 0.f}, {0.f, 0.f, -2.f}), c.pullIn, 1e-3f) << c.tag;
  }
  probe().zoomDistance() = 6.5f;
  EXPECT_EQ(camera->AdjustLineOfSight({0.f, 5.f, 0.f}, {0.f, 0.f, 1.f}), 0.f) << "nothing in the way";
}

TEST_F(CameraControlTest, FirstPersonSitsAtTheEyeAndFollowsWithAShortLag) {
  loadRig();
  seconds(1.0);
  const float eye = player->getComponent<BodyMovement>()->eyeHeightTarget();
  EXPECT_NEAR(cameraPosition().y, player->transform().position().y + eye, 1e-3f);
  EXPECT_NEAR(glm::length(glm::vec2(cameraPosition().x, cameraPosition().z)), 0.f, 1e-3f);
  EXPECT_FLOAT_EQ(probe().lerpSpeedAmt(), camera->follow.camSmoothSpeed);

  // A jump of the player (not a relocation) is followed with the lag, and caught up soon.
  player->transform().setPosition({2.f, 0.f, 0.f});
  // One frame must move the camera off 0 but leave it short of 2, which rules out both a camera
  // that stands still and one that snaps to the player.
  frames(1);
  EXPECT_GT(cameraPosition().x, 0.05f);
  EXPECT_LT(cameraPosition().x, 1.9f);
  seconds(0.5);
  EXPECT_NEAR(cameraPosition().x, 2.f, 0.01f);
}

TEST_F(CameraControlTest, ARelocatedPlayerIsFollowedAtOnceAndNoLandingDipReachesTheWeapon) {
  loadRig();
  seconds(1.0);
  // The relocation stamps the camera's movingTime with the current time at once, before a frame
  // runs. The lag and the weapon's share of the dip are both held back from that moment.
  player->getComponent<PlayerRelocation>()->moveTo({10.f, 0.f, 0.f}, glm::quat(1.f, 0.f, 0.f, 0.f));
  EXPECT_FLOAT_EQ(probe().movingTime(), Time::time());
  // A fresh dip starts with the relocation; it stays in the camera, away from the weapon.
  probe().landState() = false;
  frames(1);
  EXPECT_NEAR(cameraPosition().x, 10.f, 1e-3f);
  EXPECT_EQ(probe().lerpSpeedAmt(), 0.f);
  frames(5);
  EXPECT_LT(probe().gunDown(), 0.f);
  EXPECT_EQ(aimAndBob->landingDip, 0.f);
  // Six frames have passed since the move, 0.1 s at 60 frames a second, so this reaches about 0.7
  // s, just inside the window. The next 0.2 s goes to about 0.9 s, past it.
  seconds(0.6);
  EXPECT_EQ(probe().lerpSpeedAmt(), 0.f) << "still within 0.75 s";
  seconds(0.2);
  EXPECT_GT(probe().lerpSpeedAmt(), 0.f) << "the lag comes back after 0.75 s";
  // The earlier dip fell within the window, so a new one is armed to show that the weapon receives
  // it again.
  probe().landState() = false;
  frames(5);
  EXPECT_LT(aimAndBob->landingDip, 0.f);
  EXPECT_FLOAT_EQ(aimAndBob->landingDip, probe().gunDown());
}

TEST_F(CameraControlTest, AtTimeScaleZeroTheCameraStandsButTheLandingDipStillRuns) {
  loadRig();
  seconds(1.0);
  probe().landState() = false;
  // The dip has to be under way before time stops, otherwise the comparison further down could
  // pass with both values at zero.
  frames(3);
  ASSERT_LT(probe().gunDown(), 0.f);
  Time::setTimeScale(0.f);
  const glm::vec3 position = cameraPosition();
  const glm::quat rotation = camera->transform().rotation();
  player->transform().setPosition({3.f, 0.f, 0.f});
  // A dip is negative, so 5 cannot come from the camera. Finding gunDown here afterwards proves
  // that a frozen frame still wrote the field.
  aimAndBob->landingDip = 5.f;
  frames(10);
  EXPECT_EQ(cameraPosition(), position);
  EXPECT_EQ(camera->transform().rotation(), rotation);
  EXPECT_FLOAT_EQ(aimAndBob->landingDip, probe().gunDown()) << "the dip is handed on while frozen";
  Time::setTimeScale(1.f);
  frames(1);
  EXPECT_GT(cameraPosition().x, position.x);
}

TEST_F(CameraControlTest, TheRollReturnsAt32DuringTheFirstSecondOfAScene) {
  loadRig();
  aimAndBob->rollReturnSpeed = 4.f;
  // With the one frame loadRig runs, this stops at about 0.92 s, still within the first second;
  // the next 0.2 s crosses it. Only then does the player's own rollReturnSpeed of 4 apply, and
  // under water the swimming speed takes its place.
  seconds(0.9);
  EXPECT_FLOAT_EQ(probe().returnSpeedAmt(), 32.f);
  seconds(0.2);
  EXPECT_FLOAT_EQ(probe().returnSpeedAmt(), 4.f);
  probe().viewUnderwater() = true;
  aimAndBob->swimRollReturnSpeed = 2.f;
  frames(1);
  EXPECT_FLOAT_EQ(probe().returnSpeedAmt(), 2.f);
}

TEST_F(CameraControlTest, APressGoesToThirdPersonAndItsReleaseDoesNotComeBack) {
  loadRig();
  seconds(1.0);
  tap("Toggle Camera");
  // The press alone switches the view, so one frame is enough. Coming back is decided by the
  // release, which is why the second tap below is given two frames.
  frames(1);
  EXPECT_TRUE(camera->inThirdPerson());
  seconds(1.0);
  EXPECT_TRUE(camera->inThirdPerson());
  EXPECT_FALSE(probe().tpSwitching());
  EXPECT_TRUE(engine().find("rig")->getComponent<PlayerLook>()->thirdPerson);

  // The camera stands behind the player, looking where the player looks (+z).
  const glm::vec3 behind = cameraPosition();
  EXPECT_LT(behind.z, -3.f);
  EXPECT_GT(behind.y, 1.f);

  // A second short tap walks the camera back into the head.
  tap("Toggle Camera");
  frames(2);
  EXPECT_TRUE(probe().tpSwitching());
  // Time for the walk back to finish; until then tpSwitching is set and the view has not yet
  // returned to first person.
  seconds(2.0);
  EXPECT_FALSE(camera->inThirdPerson());
  EXPECT_FALSE(probe().tpState());
  EXPECT_NEAR(cameraPosition().z, 0.f, 0.05f);
}

TEST_F(CameraControlTest, HoldingTheToggleInThirdPersonOrbitsAndItsLongReleaseStays) {
  loadRig();
  seconds(1.0);
  tap("Toggle Camera");
  seconds(1.0);
  hold("Toggle Camera");
  // 0.6 s is 36 frames, beyond the 30 that still count as a tap, so the release ends the orbit
  // without starting the walk back.
  seconds(0.6);
  EXPECT_TRUE(probe().rotating());
  release("Toggle Camera");
  frames(2);
  EXPECT_FALSE(probe().rotating());
  EXPECT_TRUE(camera->inThirdPerson());
  EXPECT_FALSE(probe().tpSwitching()) << "a long hold is no tap";
}

// A release within 30 frame deltas of the press (half a second at 60 frames a second) is a tap
// and walks the camera back to first person; a longer hold only orbited. In slow motion a frame
// delta is shorter, and so is the window: still 30 frames.
TEST_F(CameraControlTest, OnlyAReleaseWithinThirtyFramesOfThePressIsATap) {
  // The 26 and 34 frame cases stand on either side of the limit with a little room. At half speed
  // 34 frames last only about 0.28 s of scaled time, so a window fixed at half a scaled second
  // would take them for a tap.
  struct Case {
    float timeScale;
    int heldFrames;
    bool returns;
  } cases[] = {{1.f, 1, true},   {1.f, 20, true},  {1.f, 26, true},  {1.f, 34, false},
               {1.f, 45, false}, {0.5f, 26, true}, {0.5f, 34, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.heldFrames << " frames at time scale " << c.timeScale);
    loadRig();
    seconds(1.0);
    tap("Toggle Camera");
    seconds(1.0);
    ASSERT_TRUE(camera->inThirdPerson());
    // Slowed only after the camera has settled in third person, and set back at the end of the
    // case so that the next one's waits run at full speed.
    Time::setTimeScale(c.timeScale);
    hold("Toggle Camera");
    frames(c.heldFrames);
    release("Toggle Camera");
    frames(2);
    EXPECT_EQ(probe().tpSwitching(), c.returns);
    Time::setTimeScale(1.f);
  }
}

// A landValue of -0.1 gives the weapon -0.03 from the hip and -0.01 while aiming.
TEST_F(CameraControlTest, TheLandingDipReachesTheWeaponAThirdAsDeepWhileAiming) {
  struct Case {
    bool aiming;
    float factor;
  } cases[] = {{false, 0.3f}, {true, 0.1f}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.aiming ? "aiming" : "from the hip");
    loadRig();
    seconds(1.0);
    player->getComponent<PlayerCharacter>()->aiming = c.aiming;
    probe().landState() = false;
    frames(5);
    // Without a dip under way, zero times either factor would match and the case would prove
    // nothing.
    ASSERT_LT(probe().landValue(), 0.f);
    EXPECT_FLOAT_EQ(probe().gunDown(), probe().landValue() * c.factor);
    EXPECT_FLOAT_EQ(aimAndBob->landingDip, probe().gunDown());
  }
}

TEST_F(CameraControlTest, SceneryBehindThePlayerPullsTheThirdPersonCameraIn) {
  loadRig(
      R"({"name": "Wall", "position": [0, 2, -2.5], "components": [{"type": "BoxCollider", "size": [8, 6, 0.2]}]},)");
  seconds(1.0);
  tap("Toggle Camera");
  seconds(2.0);
  // Distances behind the player are negative, so the camera still stands more than 2 back. The
  // wall's near face is at -2.5 + 0.1 = -2.4, which the position must not pass.
  EXPECT_LT(probe().currentDistance(), -2.f);
  EXPECT_GT(cameraPosition().z, -2.4f) << "in front of the wall";
}

TEST_F(CameraControlTest, ThirdPersonIsRefusedWhenNotAllowed) {
  loadRig();
  // Cleared before the press, since the switch is made on the press.
  camera->views.allowThirdPerson = false;
  tap("Toggle Camera");
  seconds(0.5);
  EXPECT_FALSE(camera->inThirdPerson());
}

}  // namespace
}  // namespace sl::testing
