#include "platform/fps/PlayerLook.h"

#include <cmath>

#include <gtest/gtest.h>
#include <glm/trigonometric.hpp>

#include "PlayerRig.h"
#include "platform/math/Math.h"
#include "platform/render/Camera.h"

namespace sl::testing {
namespace {

class PlayerLookTest : public PlayerRigTest {
protected:
  PlayerLookTest() { loadRig(); }

  // The yaw and pitch one frame of this much mouse movement (pixels) turns the view by.
  glm::vec2 turnFor(glm::vec2 pixels) {
    const float yaw = look->yaw, pitch = look->pitch;
    setAxis("Mouse X", pixels.x);
    setAxis("Mouse Y", pixels.y);
    frames(1);
    setAxis("Mouse X", 0.f);
    setAxis("Mouse Y", 0.f);
    return {math::deltaAngle(yaw, look->yaw), look->pitch - pitch};
  }
  Camera& camera() { return *object("mainCam").getComponent<Camera>(); }
};

// A field of view whose tan(fov / 2) is `share` of the 60-degree view's.
float narrowedTo(float share) { return glm::degrees(2.f * std::atan(share * std::tan(glm::radians(30.f)))); }

TEST_F(PlayerLookTest, TheSameMouseMovementTurnsTheViewLessAsTheScopeNarrowsIt) {
  const glm::vec2 atNormal = turnFor({40.f, 20.f});
  ASSERT_NEAR(atNormal.x, 40.f * look->sensitivity, 1e-4f);
  ASSERT_NEAR(atNormal.y, 20.f * look->sensitivity, 1e-4f);
  struct Case {
    float fieldOfView;
    float slower;  // how many times less the view turns
  } cases[] = {
      {60.f, 1.f},
      {narrowedTo(0.5f), 2.f},
      {narrowedTo(0.25f), 4.f},
      {narrowedTo(0.1f), 10.f},
      {90.f, 1.f / 1.7320508f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.fieldOfView);
    camera().fieldOfView = c.fieldOfView;
    const glm::vec2 turned = turnFor({40.f, 20.f});
    EXPECT_NEAR(atNormal.x / turned.x, c.slower, 1e-3f * c.slower);
    EXPECT_NEAR(atNormal.y / turned.y, c.slower, 1e-3f * c.slower);
    EXPECT_NEAR(PlayerLook::sensitivityScale(c.fieldOfView, 60.f), 1.f / c.slower, 1e-5f);
  }
}

// The player's settings: a factor on every turn, a further one only while a scope narrows the
// view, and the vertical turned over.
TEST_F(PlayerLookTest, ThePlayersFactorsAndInvertedVerticalShapeTheTurn) {
  const glm::vec2 plain = turnFor({40.f, 20.f});
  look->sensitivityFactor = 2.f;
  look->scopedSensitivityFactor = 0.5f;
  EXPECT_NEAR(turnFor({40.f, 20.f}).x, 2.f * plain.x, 1e-4f);
  camera().fieldOfView = narrowedTo(0.5f);
  // Half as fast for the scope's narrowing, half again for the scope factor, twice overall.
  EXPECT_NEAR(turnFor({40.f, 20.f}).x, plain.x * 2.f * 0.5f * 0.5f, 1e-3f);
  camera().fieldOfView = 90.f;
  EXPECT_NEAR(turnFor({40.f, 0.f}).x, plain.x * 2.f * 1.7320508f, 1e-3f);
  camera().fieldOfView = 60.f;
  look->sensitivityFactor = 1.f;
  look->invertVertical = true;
  const glm::vec2 inverted = turnFor({40.f, 20.f});
  EXPECT_NEAR(inverted.x, plain.x, 1e-4f);
  EXPECT_NEAR(inverted.y, -plain.y, 1e-4f);
}

TEST_F(PlayerLookTest, YawAndPitchTurnTheRigAndPitchStopsAtItsLimits) {
  turnFor({200.f, 0.f});  // 30 degrees right
  EXPECT_NEAR(object("rig").transform().forward().x, std::sin(glm::radians(30.f)), 1e-4f);
  turnFor({0.f, 200.f});  // 30 degrees up
  EXPECT_NEAR(object("rig").transform().forward().y, std::sin(glm::radians(30.f)), 1e-4f);
  turnFor({0.f, 2000.f});
  EXPECT_FLOAT_EQ(look->pitch, look->maxPitch);
  turnFor({0.f, -4000.f});
  EXPECT_FLOAT_EQ(look->pitch, look->minPitch);
  EXPECT_GT(look->lastMovedTime, 0.f);
}

TEST_F(PlayerLookTest, RidingOnTheTurningBodyTheViewStillFacesTheLooksYaw) {
  object("rig").transform().setParent(&object("leanObj").transform(), false);
  // In the very frame of the turn, which is the frame drawn and shot from: the body turning
  // under the view must not carry it round a second time.
  turnFor({200.f, 0.f});  // 30 degrees right; the body turns to it too
  EXPECT_NEAR(object("player").transform().forward().x, std::sin(glm::radians(30.f)), 1e-4f);
  EXPECT_NEAR(object("rig").transform().forward().x, std::sin(glm::radians(30.f)), 1e-4f);
  frames(2);
  EXPECT_NEAR(object("rig").transform().forward().x, std::sin(glm::radians(30.f)), 1e-4f);
  EXPECT_NEAR(object("rig").transform().position().y, body->eyeHeight(), 0.05f);
}

TEST_F(PlayerLookTest, RecoilLiftsTheViewAndDecaysBackToTheAim) {
  look->addRecoil(4.f, 0.f);
  frames(1);
  EXPECT_GT(object("rig").transform().forward().y, std::sin(glm::radians(3.f)));
  EXPECT_FLOAT_EQ(look->pitch, 0.f);
  seconds(1.0);
  EXPECT_LT(look->recoilY, 4.f * std::exp(-look->recoilRecovery * 0.99f));
  EXPECT_NEAR(object("rig").transform().forward().y, 0.f, 0.01f);
}

TEST_F(PlayerLookTest, InThirdPersonItCountsYawButLeavesTheRotationToTheCamera) {
  look->thirdPerson = true;
  const glm::quat before = object("rig").transform().rotation();
  const glm::vec2 turned = turnFor({100.f, 0.f});
  EXPECT_GT(turned.x, 0.f);
  EXPECT_FLOAT_EQ(math::angle(before, object("rig").transform().rotation()), 0.f);
}

TEST_F(PlayerLookTest, ADisabledOrFrozenLookDoesNotTurn) {
  look->setEnabled(false);
  EXPECT_FLOAT_EQ(turnFor({100.f, 50.f}).x, 0.f);
  look->setEnabled(true);
  Time::setTimeScale(0.f);
  EXPECT_FLOAT_EQ(turnFor({100.f, 50.f}).x, 0.f);
}

}  // namespace
}  // namespace sl::testing
