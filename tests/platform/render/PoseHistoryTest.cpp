/*
 * Checks the blending of an object's pose between simulation steps, which lets a frame drawn
 * between two steps show a pose in between. A step is one record of the transform followed by
 * endStep, and blend then takes a share from 0 (the earlier pose) to 1 (the later one).
 */
#include <gtest/gtest.h>

#include <glm/gtc/quaternion.hpp>

#include "platform/render/PoseHistory.h"
#include "testing/EngineFixture.h"

namespace sl::testing {
namespace {

class PoseHistoryTest : public EngineTest {
protected:
  Transform& mover() { return moverObject_->transform(); }
  GameObject* moverObject_ = engine().createObject("Mover");
  PoseHistory history_;
};

TEST_F(PoseHistoryTest, ADrawBetweenStepsShowsThePoseThatShareOfTheWayAlong) {
  mover().setPosition({0, 0, 0});
  history_.record(mover());
  history_.endStep();
  mover().setPositionAndRotation({4, 0, 0}, glm::angleAxis(glm::radians(90.f), glm::vec3(0, 1, 0)));
  history_.record(mover());
  history_.endStep();
  struct Case {
    float alpha;
    float x;
    float yawDegrees;
  };
  // A quarter of the way from x 0 to 4 is 1, and a quarter of the 90 degree turn is 22.5. Both
  // forms of blend must agree on the position.
  for (const Case& c : {Case{0.f, 0.f, 0.f}, Case{0.25f, 1.f, 22.5f}, Case{0.5f, 2.f, 45.f}, Case{1.f, 4.f, 90.f}}) {
    glm::vec3 position;
    glm::quat rotation;
    history_.blend(mover(), c.alpha, position, rotation);
    EXPECT_NEAR(position.x, c.x, 1e-5f) << "alpha " << c.alpha;
    EXPECT_NEAR(glm::degrees(glm::angle(rotation)), c.yawDegrees, 1e-3f) << "alpha " << c.alpha;
    EXPECT_NEAR(history_.blend(mover(), c.alpha)[3].x, c.x, 1e-5f) << "the matrix too, alpha " << c.alpha;
  }
}

TEST_F(PoseHistoryTest, ANewcomerShowsWhereItIsAndAForgottenObjectItsOwnPose) {
  mover().setPosition({3, 0, 0});
  history_.record(mover());
  history_.endStep();
  EXPECT_NEAR(history_.blend(mover(), 0.f)[3].x, 3.f, 1e-6f) << "no slide in from the origin";
  history_.endStep();  // a step without it: forgotten
  // This move is not recorded, so 5 can only come from the transform itself; a pose still
  // remembered would give 3.
  mover().setPosition({5, 0, 0});
  EXPECT_NEAR(history_.blend(mover(), 0.f)[3].x, 5.f, 1e-6f);
}

}  // namespace
}  // namespace sl::testing
