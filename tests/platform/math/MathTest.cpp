/*
 * Checks the scalar, angle, rotation and spring helpers against the engine's conventions, angles
 * being in degrees. Known values sit in tables whose rows name the case for the failure message.
 * Where no single value says enough, the tests check properties instead: Euler angles rebuild
 * their rotation, directions stay inside their cone, springs never pass their target. The springs
 * keep their velocity in a variable of the caller's, which has to be passed on from step to step.
 */
#include "platform/math/Math.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

namespace sl::math {
namespace {

// An absolute bound. Angles recovered from a rotation get a wider one where used, as float
// rounding weighs more there.
constexpr float kTolerance = 1e-4f;

void expectNear(const vec3& expected, const vec3& actual, const std::string& what) {
  EXPECT_NEAR(expected.x, actual.x, kTolerance) << what;
  EXPECT_NEAR(expected.y, actual.y, kTolerance) << what;
  EXPECT_NEAR(expected.z, actual.z, kTolerance) << what;
}

struct ScalarCase {
  const char* what;
  float actual;
  float expected;
};

// The interpolations clamp t, and the angle helpers take the shortest way round, with 180 (not
// -180) for a half turn.
TEST(MathTest, ScalarHelpersClampAndTakeTheShortestWayRound) {
  // Angle differences lie above -180 and up to 180: 190 becomes 190 - 360 = -170, and 540 becomes
  // 180. lerpAngle adds half of the 20 degree gap to 350 and returns 360, not wrapped to 0.
  // moveTowardsAngle with a step larger than the gap returns the target itself, 10, not 370. An
  // empty inverseLerp range gives 0 where a plain division would be by zero.
  const ScalarCase cases[] = {
      {"clamp01 below", clamp01(-0.5f), 0.f},
      {"clamp01 above", clamp01(1.5f), 1.f},
      {"lerp halfway", lerp(2.f, 4.f, 0.5f), 3.f},
      {"lerp past the end holds the end", lerp(0.f, 10.f, 1.5f), 10.f},
      {"lerp before the start holds the start", lerp(0.f, 10.f, -1.f), 0.f},
      {"inverseLerp halfway", inverseLerp(0.f, 10.f, 5.f), 0.5f},
      {"inverseLerp beyond is clamped", inverseLerp(0.f, 10.f, 20.f), 1.f},
      {"inverseLerp of an empty range", inverseLerp(3.f, 3.f, 7.f), 0.f},
      {"moveTowards a step", moveTowards(0.f, 10.f, 3.f), 3.f},
      {"moveTowards never passes the target", moveTowards(0.f, 2.f, 3.f), 2.f},
      {"moveTowards downwards", moveTowards(5.f, 0.f, 2.f), 3.f},
      {"deltaAngle across zero", deltaAngle(350.f, 10.f), 20.f},
      {"deltaAngle backwards across zero", deltaAngle(10.f, 350.f), -20.f},
      {"deltaAngle the short way", deltaAngle(0.f, 190.f), -170.f},
      {"deltaAngle of a half turn", deltaAngle(0.f, 180.f), 180.f},
      {"deltaAngle of a half turn backwards", deltaAngle(0.f, -180.f), 180.f},
      {"deltaAngle past a whole turn", deltaAngle(0.f, 540.f), 180.f},
      {"lerpAngle across zero", lerpAngle(350.f, 10.f, 0.5f), 360.f},
      {"moveTowardsAngle across zero", moveTowardsAngle(350.f, 10.f, 5.f), 355.f},
      {"moveTowardsAngle arrives", moveTowardsAngle(350.f, 10.f, 30.f), 10.f},
      {"angle of a right angle", angle(kRight, kUp), 90.f},
      {"angle of opposite directions", angle(kForward, -kForward), 180.f},
      {"angle ignores length", angle(vec3(0, 0, 5), vec3(3, 0, 3)), 45.f},
      {"angle to a zero vector", angle(vec3(0.f), kForward), 0.f},
      {"signedAngle forward to right about up", signedAngle(kForward, kRight, kUp), 90.f},
      {"signedAngle forward to left about up", signedAngle(kForward, -kRight, kUp), -90.f},
  };
  for (const ScalarCase& c : cases) EXPECT_NEAR(c.expected, c.actual, kTolerance) << c.what;
}

// The rotation is applied to direction and must give expected, which tests what a rotation does
// rather than its four components.
struct RotationCase {
  const char* what;
  quat rotation;
  vec3 direction;
  vec3 expected;
};

// Left-handed, y up, z forward: a positive yaw turns right, a positive pitch looks down, a
// positive roll tips the right side up; Euler angles apply z, then x, then y.
TEST(MathTest, RotationsFollowTheEngineConventions) {
  // The sine and cosine of 45 degrees, which is what each component of a unit vector at that slope
  // comes to.
  const float half = std::sqrt(0.5f);
  // In "pitch then yaw", 30 degrees of pitch turn forward into (0, -0.5, 0.866) and the yaw of 90
  // swings that to (0.866, -0.5, 0). In "roll then pitch", right is rolled to up and then pitched
  // to forward. Looking straight up and turning to the opposite direction have no unique answer,
  // so they check that a valid rotation still comes out.
  const RotationCase cases[] = {
      {"yaw 90 faces right", fromEuler(0, 90, 0), kForward, kRight},
      {"yaw -90 faces left", fromEuler(0, -90, 0), kForward, -kRight},
      {"pitch 90 looks down", fromEuler(90, 0, 0), kForward, -kUp},
      {"pitch -45 looks up", fromEuler(-45, 0, 0), kForward, vec3(0, half, half)},
      {"roll 90 tips right up", fromEuler(0, 0, 90), kRight, kUp},
      // Pitch first, then yaw: a yaw-first order would leave this direction level.
      {"pitch then yaw", fromEuler(30, 90, 0), kForward, vec3(std::cos(glm::radians(30.f)), -0.5f, 0)},
      {"roll then pitch", fromEuler(90, 0, 90), kRight, vec3(0, 0, 1)},
      {"angleAxis normalises its axis", angleAxis(90, vec3(0, 5, 0)), kForward, kRight},
      {"look right", lookRotation(kRight), kForward, kRight},
      {"look right keeps up", lookRotation(kRight), kUp, kUp},
      {"look down a slope", lookRotation(vec3(0, -1, 1)), kForward, vec3(0, -half, half)},
      {"look straight up has no NaN", lookRotation(kUp), kForward, kUp},
      {"look at nothing is identity", lookRotation(vec3(0.f)), kForward, kForward},
      {"from forward to right", fromToRotation(kForward, kRight), kForward, kRight},
      {"from forward to backward", fromToRotation(kForward, -kForward), kForward, -kForward},
      {"from right to left", fromToRotation(kRight, -kRight), kRight, -kRight},
  };
  for (const RotationCase& c : cases) expectNear(c.expected, c.rotation * c.direction, c.what);
}

TEST(MathTest, EulerAnglesComeBackInTheirRangeAndRebuildTheRotation) {
  // Some angles are negative on purpose: -90 must come back as 270 and -10 as 350.
  const vec3 cases[] = {{10, 20, 30},  {-10, 45, 0}, {0, 270, 0},   {0, -90, 0},
                        {80, 200, 10}, {0, 0, -30},  {0, 359.9f, 0}};
  for (const vec3& degrees : cases) {
    const quat rotation = fromEuler(degrees);
    const vec3 euler = toEuler(rotation);
    const std::string what =
        "(" + std::to_string(degrees.x) + ", " + std::to_string(degrees.y) + ", " + std::to_string(degrees.z) + ")";
    for (int axis = 0; axis < 3; ++axis) {
      EXPECT_GE(euler[axis], 0.f) << what;
      EXPECT_LT(euler[axis], 360.f) << what;
      // Compared round the circle, so that -30 and 330 count as equal, as do values on either side
      // of 0.
      EXPECT_NEAR(0.f, deltaAngle(degrees[axis], euler[axis]), 1e-2f) << what << " axis " << axis;
    }
    EXPECT_NEAR(0.f, angle(rotation, fromEuler(euler)), 1e-2f) << what;
  }
  // Straight down the yaw and the roll turn about the same axis: one of them is enough to
  // rebuild the rotation.
  const quat lookingDown = fromEuler(90, 30, 20);
  // The split between yaw 30 and roll 20 is lost here, so just the pitch and the rebuilt rotation
  // are compared.
  const vec3 euler = toEuler(lookingDown);
  EXPECT_NEAR(90.f, euler.x, 1e-2f);
  EXPECT_NEAR(0.f, angle(lookingDown, fromEuler(euler)), 0.1f);
}

TEST(MathTest, RotationStepsAndAnglesBetweenRotations) {
  // The real part comes first, so this is the rotation that changes nothing.
  const quat identity(1, 0, 0, 0);
  const quat yaw90 = fromEuler(0, 90, 0);
  EXPECT_NEAR(90.f, angle(identity, yaw90), kTolerance);
  EXPECT_NEAR(0.f, angle(yaw90, -yaw90), kTolerance) << "q and -q are the same rotation";
  EXPECT_NEAR(30.f, angle(identity, rotateTowards(identity, yaw90, 30.f)), 1e-2f);
  EXPECT_NEAR(0.f, angle(yaw90, rotateTowards(identity, yaw90, 100.f)), kTolerance)
      << "a step larger than the gap arrives and stops";
  // Without the clamp, t = 2 would carry on to a yaw of 180.
  EXPECT_NEAR(0.f, angle(yaw90, slerp(identity, yaw90, 2.f)), kTolerance) << "t is clamped";
  EXPECT_NEAR(45.f, angle(identity, slerp(identity, yaw90, 0.5f)), 1e-2f);
  EXPECT_NEAR(0.f, angle(yaw90, lookRotation(kRight)), kTolerance) << "looking right is a yaw of 90";
}

TEST(MathTest, DirectionsInAConeStayInsideItAndReachItsEdge) {
  // The third axis is slanted, so the cone is also tested away from the coordinate axes. It is
  // normalised because the results are compared with it as unit vectors.
  const vec3 axes[] = {kForward, kUp, glm::normalize(vec3(1, 2, -3))};
  for (const vec3& axis : axes) {
    expectNear(axis, directionInCone(axis, 5.f, 0.f, 0.3f), "u = 0 is the axis");
    expectNear(axis, directionInCone(axis, 0.f, 0.7f, 0.3f), "a closed cone is the axis");
    // u sets how far from the axis the direction lies. At u = 1 it must be on the edge for every
    // v, while smaller values just have to stay inside.
    for (float u : {0.25f, 0.5f, 1.f}) {
      for (float v : {0.f, 0.4f, 0.9f}) {
        const vec3 direction = directionInCone(axis, 10.f, u, v);
        EXPECT_NEAR(1.f, glm::length(direction), kTolerance);
        EXPECT_LE(angle(axis, direction), 10.f + 1e-2f);
        if (u == 1.f) {
          EXPECT_NEAR(10.f, angle(axis, direction), 1e-2f) << "u = 1 is the edge";
        }
      }
    }
  }
}

// The spring settles on the target from either side, never overshoots it, respects its top
// speed, and turns angles the short way round.
TEST(MathTest, SmoothDampSettlesWithoutOvershootAndWithinItsTopSpeed) {
  for (float target : {10.f, -10.f}) {
    // The velocity starts at rest for each target and is updated by every call; resetting it
    // between steps would break the spring's motion.
    float value = 0.f, velocity = 0.f;
    // 120 steps of 1/60 second are 2 seconds, ten times the smooth time of 0.2.
    for (int step = 0; step < 120; ++step) {
      const float previous = value;
      value = smoothDamp(value, target, velocity, 0.2f, 1.f / 60.f);
      EXPECT_LE(std::fabs(value), std::fabs(target)) << "overshot at step " << step;
      EXPECT_GE(std::fabs(value), std::fabs(previous)) << "went back at step " << step;
    }
    EXPECT_NEAR(target, value, 1e-2f) << "not settled after ten smooth times";
  }

  float value = 0.f, velocity = 0.f;
  for (int step = 0; step < 10; ++step) {
    const float previous = value;
    // A top speed of 6 allows at most 6 / 60 = 0.1 per step, however far away the target of 100
    // is.
    value = smoothDamp(value, 100.f, velocity, 0.5f, 1.f / 60.f, 6.f);
    EXPECT_LE(value - previous, 6.f / 60.f + 1e-4f) << "faster than the top speed";
  }

  vec3 position(0.f), velocity3(0.f);
  for (int step = 0; step < 120; ++step) {
    position = smoothDamp(position, vec3(3, 0, 4), velocity3, 0.2f, 1.f / 60.f);
    // The target (3, 0, 4) is 5 away from the start, so a length over 5 means it was passed.
    EXPECT_LE(glm::length(position), 5.f + 1e-4f) << "overshot at step " << step;
  }
  expectNear(vec3(3, 0, 4), position, "the vector spring settles");

  float heading = 350.f, turnSpeed = 0.f;
  // From 350 the short way to 10 is 20 degrees upwards through 360, so one step must raise the
  // heading; the long way would lower it.
  heading = smoothDampAngle(heading, 10.f, turnSpeed, 0.2f, 1.f / 60.f);
  EXPECT_GT(heading, 350.f) << "turned the long way round";
}

}  // namespace
}  // namespace sl::math
