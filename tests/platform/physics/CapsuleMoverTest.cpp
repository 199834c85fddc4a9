#include "platform/physics/CapsuleMover.h"

#include <cmath>
#include <functional>
#include <string>

#include <glm/trigonometric.hpp>

#include "PhysicsTestWorld.h"

namespace sl::testing {
namespace {

constexpr float kStep = 1.f / 60.f;
constexpr float kRadius = 0.5f;
constexpr float kHeight = 2.f;

// A capsule of 0.5 x 2 moved by a CapsuleMover with its default step height (0.3), slope
// limit (45 degrees) and skin (0.02), over a floor whose top is at y = 0.
class CapsuleMoverTest : public PhysicsWorldTest {
protected:
  CapsuleMoverTest() { floor(); }

  // Stands the capsule with its feet at `feet` and lets it settle for a frame.
  void standAt(const glm::vec3& feet) {
    capsule_ = &place(CollisionShape::capsule(kRadius, kHeight), feet + glm::vec3(0.f, 0.5f * kHeight, 0.f));
    mover.move(world_, *capsule_, glm::vec3(0.f), kStep);
  }
  void walk(const glm::vec3& velocity, float seconds) {
    for (int i = 0; i < int(std::lround(seconds / kStep)); ++i) mover.move(world_, *capsule_, velocity, kStep);
  }
  glm::vec3 feet() const { return capsule_->position() - glm::vec3(0.f, 0.5f * capsule_->shape().height(), 0.f); }

  CapsuleMover mover;
  CollisionBody* capsule_ = nullptr;
};

TEST_F(CapsuleMoverTest, StopsAtAWallAndSlidesAlongIt) {
  box({5.f, 2.f, 0.f}, {0.5f, 2.f, 20.f});  // its face at x = 4.5
  standAt({0.f, 0.f, 0.f});
  ASSERT_TRUE(mover.isGrounded());
  walk({5.f, 0.f, 0.f}, 2.f);
  EXPECT_NEAR(feet().x, 4.5f - kRadius, 0.05f);
  EXPECT_LE(feet().x, 4.5f - kRadius);
  EXPECT_NEAR(feet().y, 0.f, 0.03f);
  EXPECT_TRUE(mover.isGrounded());

  // Into the wall at 45 degrees: the part along the wall carries on, at floor level.
  walk({3.f, 0.f, 3.f}, 1.f);
  EXPECT_NEAR(feet().x, 4.5f - kRadius, 0.05f);
  EXPECT_NEAR(feet().z, 3.f, 0.1f);
  EXPECT_NEAR(feet().y, 0.f, 0.03f);
}

TEST_F(CapsuleMoverTest, StopsInACornerWithoutPassingEitherWall) {
  box({5.f, 2.f, 0.f}, {0.5f, 2.f, 20.f});  // east wall, face at x = 4.5
  box({0.f, 2.f, 5.f}, {20.f, 2.f, 0.5f});  // north wall, face at z = 4.5
  standAt({0.f, 0.f, 0.f});
  for (int i = 0; i < 180; ++i) {
    mover.move(world_, *capsule_, {4.f, 0.f, 3.f}, kStep);
    ASSERT_LE(feet().x, 4.5f - kRadius) << "frame " << i;
    ASSERT_LE(feet().z, 4.5f - kRadius) << "frame " << i;
  }
  EXPECT_NEAR(feet().x, 4.5f - kRadius, 0.05f);
  EXPECT_NEAR(feet().z, 4.5f - kRadius, 0.05f);
  EXPECT_NEAR(feet().y, 0.f, 0.03f);
  EXPECT_TRUE(mover.isGrounded());
}

TEST_F(CapsuleMoverTest, WalksAndLandsOnATriangleMesh) {
  bodies_.clear();
  // Ground as a level mesh gives it: a flat square, then a 20 degree rise toward +x from x = 5.
  float top = 10.f * std::tan(glm::radians(20.f));
  place(CollisionShape::mesh({{-10, 0, -10}, {5, 0, -10}, {5, 0, 10}, {-10, 0, 10}, {15, top, -10}, {15, top, 10}},
                             {0, 3, 2, 0, 2, 1, 1, 2, 5, 1, 5, 4}),
        {0.f, 0.f, 0.f});
  standAt({0.f, 3.f, 0.f});  // dropped from 3 units up
  for (int i = 0; i < 120 && !mover.landedLastMove(); ++i) mover.move(world_, *capsule_, glm::vec3(0.f), kStep);
  ASSERT_TRUE(mover.isGrounded());
  EXPECT_NEAR(mover.lastLandingFallDistance(), 3.f, 0.03f);
  EXPECT_NEAR(feet().y, 0.f, 0.03f);
  walk({3.f, 0.f, 0.f}, 3.f);
  EXPECT_GT(feet().x, 8.f);
  EXPECT_NEAR(feet().y, (feet().x - 5.f) * std::tan(glm::radians(20.f)), 0.1f);
  EXPECT_TRUE(mover.isGrounded());
}

TEST_F(CapsuleMoverTest, StandsOnAndStopsAtThinBoxes) {
  // 2 cm boards, thinner than the margin Bullet rounds boxes with by default.
  box({0.f, 1.99f, 0.f}, {5.f, 0.01f, 5.f});  // a raised floor, its top at y = 2
  box({3.f, 3.f, 0.f}, {0.01f, 1.f, 5.f});    // a partition on it at x = 3
  standAt({0.f, 2.5f, 0.f});
  for (int i = 0; i < 60 && !mover.landedLastMove(); ++i) mover.move(world_, *capsule_, glm::vec3(0.f), kStep);
  ASSERT_TRUE(mover.isGrounded());
  EXPECT_NEAR(feet().y, 2.f, 0.03f);
  walk({3.f, 0.f, 0.f}, 2.f);
  EXPECT_NEAR(feet().x, 2.99f - kRadius, 0.05f);
  EXPECT_NEAR(feet().y, 2.f, 0.03f);
}

struct StepCase {
  const char* name;
  float rise;
  bool climbs;
};
void PrintTo(const StepCase& c, std::ostream* os) { *os << c.name; }

class CapsuleMoverStep : public CapsuleMoverTest, public ::testing::WithParamInterface<StepCase> {};

TEST_P(CapsuleMoverStep, ClimbsOnlyStepsUpToItsStepHeight) {
  const StepCase& c = GetParam();
  box({7.f, 0.5f * c.rise, 0.f}, {5.f, 0.5f * c.rise, 5.f});  // from x = 2 onward
  standAt({0.f, 0.f, 0.f});
  walk({3.f, 0.f, 0.f}, 2.f);
  if (c.climbs) {
    EXPECT_GT(feet().x, 3.f);
    EXPECT_NEAR(feet().y, c.rise, 0.03f);
  } else {
    EXPECT_NEAR(feet().x, 2.f - kRadius, 0.05f);
    EXPECT_NEAR(feet().y, 0.f, 0.03f);
  }
  EXPECT_TRUE(mover.isGrounded());
}

INSTANTIATE_TEST_SUITE_P(Rises, CapsuleMoverStep,
                         ::testing::Values(StepCase{"ankleHigh", 0.1f, true}, StepCase{"justBelow", 0.27f, true},
                                           StepCase{"justAbove", 0.34f, false}, StepCase{"kneeHigh", 0.6f, false}),
                         [](const auto& row) { return std::string(row.param.name); });

struct SlopeCase {
  const char* name;
  float degrees;
  bool climbs;
};
void PrintTo(const SlopeCase& c, std::ostream* os) { *os << c.name; }

class CapsuleMoverSlope : public CapsuleMoverTest, public ::testing::WithParamInterface<SlopeCase> {};

TEST_P(CapsuleMoverSlope, WalksUpSlopesUpToItsLimit) {
  const SlopeCase& c = GetParam();
  // A ramp rising toward +x whose foot lies at x = 2 on the floor.
  float angle = glm::radians(c.degrees);
  glm::vec3 half(10.f, 0.5f, 5.f);
  glm::vec3 topFoot(2.f, 0.f, 0.f);
  glm::vec3 centre = topFoot + glm::vec3(half.x * std::cos(angle) + half.y * std::sin(angle),
                                         half.x * std::sin(angle) - half.y * std::cos(angle), 0.f);
  place(CollisionShape::box(half), centre, 0, glm::angleAxis(angle, glm::vec3(0.f, 0.f, 1.f)));
  standAt({0.f, 0.f, 0.f});
  walk({3.f, 0.f, 0.f}, 2.f);
  // The round bottom touches the ramp uphill of the lowest point, a skin's width off it.
  float surface = (feet().x - topFoot.x) * std::tan(angle);
  float restingFeet = surface + (kRadius + mover.skinWidth) / std::cos(angle) - kRadius;
  if (c.climbs) {
    EXPECT_GT(feet().x, 5.f);
    EXPECT_NEAR(feet().y, restingFeet, 0.03f);
    EXPECT_TRUE(mover.isGrounded());
  } else {
    EXPECT_LT(feet().x, 2.5f);
    EXPECT_LT(feet().y, 0.5f);
  }
}

INSTANTIATE_TEST_SUITE_P(Angles, CapsuleMoverSlope,
                         ::testing::Values(SlopeCase{"gentle", 20.f, true}, SlopeCase{"nearTheLimit", 40.f, true},
                                           SlopeCase{"steep", 55.f, false}, SlopeCase{"cliff", 75.f, false}),
                         [](const auto& row) { return std::string(row.param.name); });

TEST_F(CapsuleMoverTest, LandsWithTheDistanceItFell) {
  struct Case {
    const char* what;
    float ledge;      // top of the platform it leaves, above the floor
    float jumpSpeed;  // 0: walks off
  } cases[] = {
      {"walks off a 2 unit ledge", 2.f, 0.f},
      {"walks off an 8 unit ledge", 8.f, 0.f},
      {"jumps on flat ground", 0.f, 5.f},
      {"jumps off a 3 unit ledge", 3.f, 4.f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    bodies_.clear();
    floor();
    if (c.ledge > 0.f) box({-5.f, 0.5f * c.ledge, 0.f}, {5.f, 0.5f * c.ledge, 5.f});  // up to x = 0
    mover = CapsuleMover();
    standAt({-1.f, c.ledge, 0.f});
    ASSERT_TRUE(mover.isGrounded());
    if (c.jumpSpeed > 0.f) mover.jump(c.jumpSpeed);
    float peak = c.jumpSpeed * c.jumpSpeed / (2.f * 9.81f);  // reached between two steps
    float deepestWhileFalling = 0.f;
    bool landed = false;
    for (int i = 0; i < 600 && !landed; ++i) {
      mover.move(world_, *capsule_, {2.f, 0.f, 0.f}, kStep);
      deepestWhileFalling = std::max(deepestWhileFalling, mover.fallDistance());
      landed = mover.landedLastMove();
    }
    ASSERT_TRUE(landed);
    EXPECT_TRUE(mover.isGrounded());
    EXPECT_NEAR(feet().y, 0.f, 0.03f);
    // The drop from the highest point the feet reached to the floor.
    EXPECT_NEAR(mover.lastLandingFallDistance(), c.ledge + peak, 0.03f);
    // Read a step before the landing, it has all but the last step's drop.
    EXPECT_NEAR(deepestWhileFalling, c.ledge + peak, 0.3f);
    EXPECT_EQ(mover.fallDistance(), 0.f);
  }
}

TEST_F(CapsuleMoverTest, WalkingDownStairsIsNotFalling) {
  // A landing 0.75 high up to x = -3, then steps of 0.25 down toward +x, 2 deep.
  box({-6.f, 0.375f, 0.f}, {3.f, 0.375f, 3.f});
  box({-2.f, 0.25f, 0.f}, {1.f, 0.25f, 3.f});
  box({0.f, 0.125f, 0.f}, {1.f, 0.125f, 3.f});
  standAt({-4.f, 0.75f, 0.f});
  bool everAirborne = false;
  for (int i = 0; i < 120; ++i) {
    mover.move(world_, *capsule_, {3.f, 0.f, 0.f}, kStep);
    everAirborne |= !mover.isGrounded();
  }
  EXPECT_FALSE(everAirborne);
  EXPECT_NEAR(feet().y, 0.f, 0.03f);
}

TEST_F(CapsuleMoverTest, GrowsOnlyWhereNoCeilingIsInTheWay) {
  box({0.f, 1.75f, 0.f}, {2.f, 0.25f, 2.f});  // a ceiling from y = 1.5 to 2
  bodies_.push_back(std::make_unique<CollisionBody>(CollisionShape::capsule(kRadius, 1.2f)));
  capsule_ = bodies_.back().get();
  capsule_->setPose({0.f, 0.6f + 0.01f, 0.f}, glm::quat(1.f, 0.f, 0.f, 0.f));
  world_.add(*capsule_);
  struct Case {
    float height;
    bool fits;
  } cases[] = {{1.f, true}, {1.2f, true}, {1.45f, true}, {1.6f, false}, {2.f, false}};
  for (const Case& c : cases) EXPECT_EQ(mover.fits(world_, *capsule_, c.height), c.fits) << c.height;
  // Out from under it, standing up fits again.
  capsule_->setPose({5.f, 0.61f, 0.f}, capsule_->rotation());
  EXPECT_TRUE(mover.fits(world_, *capsule_, 2.f));
}

TEST_F(CapsuleMoverTest, WalksThroughAWallItIgnores) {
  CollisionBody& door = box({5.f, 2.f, 0.f}, {0.5f, 2.f, 20.f});
  standAt({0.f, 0.f, 0.f});
  capsule_->setIgnoreCollision(door, true);
  walk({5.f, 0.f, 0.f}, 2.f);
  EXPECT_GT(feet().x, 8.f);
  // Casts still see what it ignores.
  EXPECT_EQ(world_.raycast({0.f, 1.f, 0.f}, {1.f, 0.f, 0.f}, 10.f, layerBit(0))->body, &door);

  capsule_->setIgnoreCollision(door, false);
  walk({-5.f, 0.f, 0.f}, 2.f);
  EXPECT_NEAR(feet().x, 5.5f + kRadius, 0.05f);
}

// Standing still skips the world's queries while nothing around has changed; each change here
// must be felt by the next move all the same.
TEST_F(CapsuleMoverTest, AStandingCapsuleFeelsEveryChangeToTheGroundUnderIt) {
  struct Case {
    std::string change;
    std::function<void(CollisionBody& ground)> apply;
    float feetAfter;  // where the feet end up; below -1 means falling
  } cases[] = {
      {"ground removed", [this](CollisionBody& g) { world_.remove(g); }, -2.f},
      {"ground lowered",
       [](CollisionBody& g) {
         g.setPose({0.f, -0.7f, 0.f}, g.rotation());
       },
       -0.2f},
      {"ground thinner",
       [](CollisionBody& g) {
         g.setShape(CollisionShape::box({50.f, 0.4f, 50.f}));
       },
       -0.1f},
      {"ground moved to a layer the capsule passes",
       [this](CollisionBody& g) {
         mover.collisionMask = ~layerBit(5);
         g.setLayer(5);
       },
       -2.f},
      {"capsule's mask drops the ground's layer", [this](CollisionBody&) { mover.collisionMask = ~layerBit(0); }, -2.f},
      {"capsule ignores the ground", [this](CollisionBody& g) { capsule_->setIgnoreCollision(g, true); }, -2.f},
      {"capsule placed in the air by hand",
       [this](CollisionBody&) {
         capsule_->setPose({0.f, 3.f, 0.f}, capsule_->rotation());
       },
       0.f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.change);
    bodies_.clear();
    mover = CapsuleMover();
    CollisionBody& ground = floor();
    standAt({0.f, 0.f, 0.f});
    walk(glm::vec3(0.f), 0.5f);
    ASSERT_TRUE(mover.isGrounded());
    c.apply(ground);
    walk(glm::vec3(0.f), 1.f);
    if (c.feetAfter < -1.f) {
      EXPECT_FALSE(mover.isGrounded());
      EXPECT_LT(feet().y, -1.f);
    } else {
      EXPECT_TRUE(mover.isGrounded());
      EXPECT_NEAR(feet().y, c.feetAfter, 0.03f);
    }
  }
}

}  // namespace
}  // namespace sl::testing
