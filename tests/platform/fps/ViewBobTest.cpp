/*
 * Checks the movements laid over the view and weapon: the step cycle, aiming, lag behind a turn
 * and the strafe shift. Each test sets virtual input, runs frames until the motion has built up or
 * died away, and compares the components' state with their own tuning fields, so retuning those
 * fields seldom needs new numbers here.
 */
#include <algorithm>
#include <cmath>

#include <gtest/gtest.h>

#include "PlayerRig.h"
#include "platform/fps/CameraAnimation.h"
#include "platform/fps/GunSway.h"

namespace sl::testing {
namespace {

// Adds the two sway components to the player rig; the scene must be loaded before they can be
// looked up.
class ViewBobTest : public PlayerRigTest {
protected:
  ViewBobTest() {
    loadRig();
    animation = object("rig").getComponent<CameraAnimation>();
    sway = object("weaponObj").getComponent<GunSway>();
  }
  // The largest sideways and vertical swing of the step cycle over `seconds`.
  glm::vec2 largestSwing(double seconds) {
    // Samples after each frame and keeps the maximum per axis, so x and y may come from different
    // frames. The frame count is cut to a whole number.
    glm::vec2 largest(0.f);
    for (int i = 0; i < int(seconds / kStep); ++i) {
      frames(1);
      largest = glm::max(largest, glm::abs(animation->animPosition));
    }
    return largest;
  }
  glm::vec3 pivot() { return object("weaponPivot").transform().localPosition(); }

  CameraAnimation* animation = nullptr;
  GunSway* sway = nullptr;
};

TEST_F(ViewBobTest, TheStepCycleSwingsWhileWalkingHarderWhileSprintingAndSettlesWhenStill) {
  // Without input the swing must be exactly zero, not just small.
  EXPECT_EQ(largestSwing(0.5), glm::vec2(0.f));
  setAxis("Vertical", 1.f);
  const glm::vec2 walking = largestSwing(1.5);
  EXPECT_NEAR(walking.x, animation->walkPosition.x, 0.002f);
  EXPECT_NEAR(walking.y, animation->walkPosition.y, 0.002f);
  hold("Sprint");
  const glm::vec2 sprinting = largestSwing(1.5);
  EXPECT_NEAR(sprinting.y, animation->sprintPosition.y, 0.002f);
  setAxis("Vertical", 0.f);
  release("Sprint");
  seconds(0.5);
  EXPECT_EQ(animation->animPosition, glm::vec2(0.f));
  EXPECT_EQ(animation->animAngles, glm::vec3(0.f));
  // And the weapon's own bob has come back to the hip.
  EXPECT_NEAR(glm::distance(pivot(), aimAndBob->hipPosition), 0.f, 1e-3f);
}

TEST_F(ViewBobTest, AimingSteadiesTheViewBobAndBringsTheWeaponToTheAimPosition) {
  EXPECT_EQ(aimAndBob->cameraPositionBob, aimAndBob->positionBob);
  tap("Zoom");
  seconds(0.5);
  EXPECT_FLOAT_EQ(aimAndBob->aimBlend, 1.f);
  // Aiming scales the camera's share of the bob while positionBob itself goes on unscaled.
  EXPECT_NEAR(aimAndBob->cameraPositionBob.y, aimAndBob->positionBob.y * aimAndBob->aimViewBobFactor, 1e-5f);
  EXPECT_NEAR(aimAndBob->cameraAngleBob.z, aimAndBob->angleBob.z * aimAndBob->aimViewBobFactor, 1e-5f);
  EXPECT_NEAR(glm::distance(pivot(), aimAndBob->aimPosition), 0.f, 1e-3f);
  // The camera's landing dip lowers the weapon, less while aiming.
  aimAndBob->landingDip = -0.1f;
  frames(1);
  // Fully aimed, a dip of -0.1 lowers the pivot by 0.03, three tenths of it.
  EXPECT_NEAR(pivot().y, aimAndBob->aimPosition.y - 0.03f, 1e-3f);
}

TEST_F(ViewBobTest, TheWeaponLagsBehindATurnAndComesBack) {
  setAxis("Mouse X", 40.f);  // 6 degrees a frame to the right
  frames(12);
  // Twelve such frames are enough to push the lag to its clamp, so the value is exact; it is
  // negative because the weapon trails a right turn.
  EXPECT_FLOAT_EQ(aimAndBob->sidewaysOffset, -aimAndBob->maxLag);
  EXPECT_LT(pivot().x, aimAndBob->hipPosition.x - 0.02f);
  EXPECT_LT(sway->swayAngles.y, -1.f);
  EXPECT_GE(sway->swayAngles.y, -sway->maxTurnSway);
  setAxis("Mouse X", 0.f);
  seconds(1.0);
  EXPECT_NEAR(aimAndBob->sidewaysOffset, 0.f, 1e-3f);
  EXPECT_NEAR(sway->swayAngles.y, 0.f, 0.01f);
}

TEST_F(ViewBobTest, StrafingShiftsTheHolderAndItSettlesAtItsRestPlace) {
  setAxis("Horizontal", 1.f);
  seconds(0.5);
  EXPECT_NEAR(sway->localSide, -sway->strafeShift, 1e-3f);
  EXPECT_NEAR(object("weaponObj").transform().localPosition().x, -sway->strafeShift, 1e-3f);
  setAxis("Horizontal", 0.f);
  seconds(1.0);
  // The rest place is the local position loadRig gives weaponObj, not the origin.
  EXPECT_NEAR(glm::distance(object("weaponObj").transform().localPosition(), glm::vec3(0.f, 0.f, 0.1f)), 0.f, 1e-3f);
}

}  // namespace
}  // namespace sl::testing
