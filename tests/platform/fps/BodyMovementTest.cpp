#include "platform/fps/BodyMovement.h"

#include <algorithm>

#include <gtest/gtest.h>

#include "PlayerRig.h"
#include "platform/physics/Physics.h"

namespace sl::testing {
namespace {

class BodyMovementTest : public PlayerRigTest {
protected:
  // Whether a ray across the player's spot at this height meets the player's capsule.
  bool bodyAt(float height) {
    auto hit = Physics::raycast({-5.f, height, 0.f}, {1.f, 0.f, 0.f}, 10.f, layerBit(0));
    return hit && hit->object->name() == "player";
  }
  // Runs `seconds` and returns the largest falling distance seen.
  float highestFall(double seconds) {
    float highest = 0.f;
    for (int i = 0; i < int(seconds / kStep); ++i) {
      frames(1);
      highest = std::max(highest, body->fallingDistance());
    }
    return highest;
  }
};

TEST_F(BodyMovementTest, CrouchAndProneLowerTheEyeAndTheCapsule) {
  loadRig();
  struct Step {
    const char* action;
    const char* button;  // tapped, or held for holdSeconds
    double holdSeconds;
    float capsuleHeight;
    float eyeHeight;
    bool bodyAtChest;  // a ray at 1.3 above the floor meets the body
  } steps[] = {
      {"standing", "", 0.0, 1.8f, 1.6f, true},
      {"a crouch press crouches", "Crouch", 0.0, 1.2f, 1.0f, false},
      {"a second press stands up", "Crouch", 0.0, 1.8f, 1.6f, true},
      {"holding crouch lies prone", "Crouch", 0.6, 0.7f, 0.4f, false},
      {"jump from prone gets up to a crouch", "Jump", 0.0, 1.2f, 1.0f, false},
      {"jump from a crouch stands", "Jump", 0.0, 1.8f, 1.6f, true},
  };
  for (const Step& step : steps) {
    SCOPED_TRACE(step.action);
    if (step.holdSeconds > 0.0) {
      hold(step.button);
      seconds(step.holdSeconds);
      release(step.button);
    } else if (*step.button) {
      tap(step.button);
    }
    seconds(1.0);  // the eye settles
    EXPECT_NEAR(capsule->worldHeight(), step.capsuleHeight, 1e-4f);
    EXPECT_NEAR(body->capsuleHeight(), step.capsuleHeight, 1e-4f);
    EXPECT_NEAR(body->eyeHeightTarget(), step.eyeHeight, 1e-4f);
    EXPECT_NEAR(body->eyeHeight(), step.eyeHeight, 0.01f);
    EXPECT_EQ(bodyAt(1.3f), step.bodyAtChest);
    EXPECT_TRUE(bodyAt(0.3f));
    // The feet stay on the floor whatever the stance.
    EXPECT_NEAR(object("player").transform().position().y, 0.f, 0.05f);
  }
}

TEST_F(BodyMovementTest, EyeSettlesOverTheStancesSmoothingTime) {
  loadRig();
  tap("Crouch");
  frames(2);
  EXPECT_FLOAT_EQ(body->eyeSmoothTime(), body->stances.crouchEyeSmoothTime);
  // Still on the way down a frame after the change, there well within a second.
  EXPECT_GT(body->eyeHeight(), 1.3f);
  seconds(1.0);
  EXPECT_NEAR(body->eyeHeight(), 1.0f, 0.01f);
  EXPECT_NEAR(object("leanObj").transform().localPosition().y, body->eyeHeight(), 1e-5f);
}

TEST_F(BodyMovementTest, StandingUpUnderALowCeilingIsRefused) {
  loadRig(
      R"({"name": "Ceiling", "position": [0, 1.5, 0], "components": [{"type": "BoxCollider", "size": [4, 0.2, 4]}]},)");
  tap("Crouch");
  seconds(0.2);
  ASSERT_TRUE(body->crouched());
  tap("Crouch");
  seconds(0.2);
  EXPECT_TRUE(body->crouched());
  EXPECT_NEAR(body->capsuleHeight(), 1.2f, 1e-4f);
}

TEST_F(BodyMovementTest, SprintIsRefusedWhileCrouchedProneOrAiming) {
  loadRig();
  setAxis("Vertical", 1.f);
  hold("Sprint");
  struct Case {
    const char* stance;
    const char* press;  // taken before sprinting forward
    bool sprinting;
    float speed;
  } cases[] = {
      {"standing", "", true, 7.f},
      {"crouched", "Crouch", false, 2.f},
      {"standing again", "Crouch", true, 7.f},
      {"aiming", "Zoom", false, 4.f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.stance);
    if (*c.press) tap(c.press);
    seconds(0.5);
    // Sprint held the whole time: a stance that refuses it must not take it up later.
    EXPECT_EQ(body->sprinting(), c.sprinting);
    const glm::vec3 before = object("player").transform().position();
    seconds(0.5);
    EXPECT_NEAR(glm::length(object("player").transform().position() - before) / 0.5f, c.speed, 0.1f);
    EXPECT_EQ(body->crouched(), std::string(c.stance) == "crouched");
  }
}

TEST_F(BodyMovementTest, SprintTakesOnlyAForwardMove) {
  struct Case {
    const char* move;
    float forward;
    float sideways;
    bool sprinting;
  } cases[] = {{"forward", 1.f, 0.f, true},
               {"forward and sideways", 1.f, 1.f, true},
               {"standing still", 0.f, 0.f, false},
               {"backwards", -1.f, 0.f, false},
               {"sideways only", 0.f, 1.f, false}};
  loadRig();
  hold("Sprint");
  for (const Case& c : cases) {
    SCOPED_TRACE(c.move);
    setAxis("Vertical", c.forward);
    setAxis("Horizontal", c.sideways);
    seconds(0.3);
    EXPECT_EQ(body->sprinting(), c.sprinting);
  }
}

TEST_F(BodyMovementTest, NoLeanWhileSprinting) {
  loadRig();
  setAxis("Vertical", 1.f);
  hold("Sprint");
  seconds(0.3);
  ASSERT_TRUE(body->sprinting());
  hold("Lean Right");
  seconds(0.5);
  EXPECT_FLOAT_EQ(body->leanAmount(), 0.f);
  EXPECT_FLOAT_EQ(body->leanOffset(), 0.f);
  // Letting go of the sprint lets the held lean take.
  release("Sprint");
  seconds(0.5);
  EXPECT_FLOAT_EQ(body->leanAmount(), 1.f);
}

TEST_F(BodyMovementTest, FallingDistanceGrowsInTheAirAndClearsOnLanding) {
  struct Case {
    float dropHeight;
    bool above;  // the largest falling distance exceeds 1.25 (a landing the camera dips for)
  } cases[] = {{3.f, true}, {1.f, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.dropHeight);
    loadRig("", "[0, " + std::to_string(c.dropHeight) + ", 0]");
    const float highest = highestFall(2.0);
    EXPECT_EQ(highest > 1.25f, c.above);
    // The last airborne frame is at most one frame's drop (about 0.13 units) short of the ground.
    EXPECT_NEAR(highest, c.dropHeight, 0.15f);
    EXPECT_TRUE(body->grounded());
    EXPECT_FLOAT_EQ(body->fallingDistance(), 0.f);
    EXPECT_FALSE(body->jumping());
  }
}

TEST_F(BodyMovementTest, AJumpIsJumpingUntilTheFeetAreDown) {
  loadRig();
  seconds(0.2);
  tap("Jump");
  frames(2);
  EXPECT_TRUE(body->jumping());
  EXPECT_GT(object("player").transform().position().y, 0.02f);
  seconds(2.0);
  EXPECT_FALSE(body->jumping());
  EXPECT_TRUE(body->grounded());
}

TEST_F(BodyMovementTest, LeaningMovesTheHeadAndItsColliderSideways) {
  loadRig();
  struct Case {
    const char* button;
    float amount;
  } cases[] = {{"Lean Right", 1.f}, {"Lean Left", -1.f}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.button);
    hold(c.button);
    seconds(0.5);
    EXPECT_FLOAT_EQ(body->leanAmount(), c.amount);
    EXPECT_FLOAT_EQ(body->leanOffset(), c.amount * body->lean.leanDistance);
    const GameObject& head = object("leanObj");
    const float side = c.amount * body->lean.leanDistance;
    EXPECT_NEAR(head.transform().position().x, side, 1e-4f);
    // The collider went with the head: a ray down through the new spot meets it.
    auto hit = Physics::raycast({side, 3.f, 0.f}, {0.f, -1.f, 0.f}, 5.f, layerBit(8));
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit->object, &head);
    EXPECT_NEAR(hit->point.y, head.transform().position().y + 0.2f, 1e-3f);
    release(c.button);
    seconds(0.5);
    EXPECT_FLOAT_EQ(body->leanAmount(), 0.f);
    EXPECT_NEAR(head.transform().position().x, 0.f, 1e-4f);
  }
}

TEST_F(BodyMovementTest, LeaningFollowsTheBodysFacing) {
  loadRig();
  look->yaw = 90.f;  // facing +x: right is -z
  hold("Lean Right");
  seconds(0.5);
  const glm::vec3 head = object("leanObj").transform().position();
  EXPECT_NEAR(head.z, -body->lean.leanDistance, 1e-3f);
  EXPECT_NEAR(head.x, 0.f, 1e-3f);
}

TEST_F(BodyMovementTest, AWallBesideTheHeadStopsTheLean) {
  loadRig(
      R"({"name": "Wall", "position": [0.6, 1, 0], "components": [{"type": "BoxCollider", "size": [0.2, 4, 4]}]},)");
  hold("Lean Right");
  seconds(0.5);
  EXPECT_FLOAT_EQ(body->leanAmount(), 1.f);
  // The wall's face is 0.5 away; the head keeps its radius clear of it.
  EXPECT_NEAR(body->leanOffset(), 0.25f, 1e-3f);
  hold("Lean Left");
  release("Lean Right");
  seconds(0.5);
  EXPECT_FLOAT_EQ(body->leanOffset(), -body->lean.leanDistance);
}

TEST_F(BodyMovementTest, ReportsWhatTheSoldiersReadOfThePlayer) {
  loadRig();
  EXPECT_EQ(body->capsule(), capsule);
  EXPECT_FALSE(body->swimming());
  // Far enough in the past that the 2.5 s hearing rule never holds back.
  EXPECT_LT(body->dropTime() + 2.5f, 0.f);
  setAxis("Horizontal", 1.f);
  seconds(0.3);
  EXPECT_FLOAT_EQ(body->sidewaysInput(), 1.f);
  EXPECT_TRUE(body->moving());
  setAxis("Horizontal", 0.f);
  seconds(0.3);
  EXPECT_FALSE(body->moving());
}

}  // namespace
}  // namespace sl::testing
