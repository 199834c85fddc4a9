/*
 * Runs position queries over a small scene and checks which standing points they accept, reject or
 * choose. A request holds the asker, the target, the limits and a sight callback; the query is
 * advanced under a ray budget until done, reading paths from the baked navigation mesh and
 * reservations from a claims table. Most tests drive a query directly, with probe() narrowing it
 * to hand-picked points so that one rule at a time decides the verdict. The last test goes through
 * the engine's service, which spreads the work of several queries over frames.
 */
#include "platform/nav/PositionQuery.h"

#include <gtest/gtest.h>

#include <glm/geometric.hpp>

#include "platform/nav/NavRegistration.h"
#include "platform/nav/NavigationService.h"
#include "platform/nav/PositionClaims.h"
#include "platform/nav/PositionQueryService.h"
#include "platform/physics/Physics.h"
#include "platform/physics/PhysicsRegistration.h"
#include "testing/EngineFixture.h"

namespace sl {
namespace {

using Verdict = PositionCandidate::Verdict;

// An 80 x 80 floor with the target in its middle; east of it a tall wall, north a pen of low walls
// with no way in, west a low wall to crouch behind.
constexpr const char* kField = R"({"objects": [
  {"name": "Floor", "position": [0, -0.5, 0],
   "components": [{"type": "BoxCollider", "size": [80, 1, 80], "navigationStatic": true}]},
  {"name": "Wall", "position": [10, 1.5, 0],
   "components": [{"type": "BoxCollider", "size": [1, 3, 8], "navigationStatic": true}]},
  {"name": "PenSouth", "position": [0, 0.6, 11.7],
   "components": [{"type": "BoxCollider", "size": [7, 1.2, 0.6], "navigationStatic": true}]},
  {"name": "PenNorth", "position": [0, 0.6, 18.3],
   "components": [{"type": "BoxCollider", "size": [7, 1.2, 0.6], "navigationStatic": true}]},
  {"name": "PenWest", "position": [-3.2, 0.6, 15],
   "components": [{"type": "BoxCollider", "size": [0.6, 1.2, 7], "navigationStatic": true}]},
  {"name": "PenEast", "position": [3.2, 0.6, 15],
   "components": [{"type": "BoxCollider", "size": [0.6, 1.2, 7], "navigationStatic": true}]},
  {"name": "LowWall", "position": [-8, 0.6, 0],
   "components": [{"type": "BoxCollider", "size": [0.6, 1.2, 4], "navigationStatic": true}]}
]})";

constexpr glm::vec3 kTarget{0.f, 0.f, 0.f};
// About 28.3 from the target, so with the shooting range of 20 used below the soldier cannot
// simply stay where it is.
constexpr glm::vec3 kSoldier{-20.f, 0.f, -20.f};
constexpr glm::vec3 kOpen{0.f, 0.f, -10.f};
// The wall spans x = 9.5 to 10.5 and is 3 high, so it lies between this point and both aim points.
constexpr glm::vec3 kBehindWall{14.f, 0.f, 0.f};
constexpr glm::vec3 kInPen{0.f, 0.f, 15.f};
constexpr glm::vec3 kBehindLowWall{-9.5f, 0.f, 0.f};
// Owners are told apart by address alone. Two different constants give two distinct identities,
// and nothing here reads through the pointers.
const void* const kOwner = &kSoldier;
const void* const kSomeoneElse = &kOpen;

// The ray ends at the aim point, so colliders beyond the target do not count. The scene has no
// collider for the target itself, hence one hit of any kind means blocked. The eye and the aim
// must differ, since the direction is divided by their distance.
bool clearView(glm::vec3 eye, glm::vec3 aim) {
  const float distance = glm::distance(eye, aim);
  return Physics::raycastAll(eye, (aim - eye) / distance, distance).empty();
}

class PositionQueryTest : public testing::EngineTest {
protected:
  PositionQueryTest() {
    registerPhysicsComponents();
    registerNavigation();
    loadScene(kField);
    // The pathfinder is fetched only after a frame has run on the loaded scene; paths()
    // dereferences it without a check.
    frames(1);
  }

  const NavPathfinder& paths() { return *engine().service<NavigationService>().pathfinder(); }

  PositionRequest request() const {
    PositionRequest r;
    r.owner = kOwner;
    r.from = kSoldier;
    r.target = kTarget;
    r.aimPoints = {kTarget + glm::vec3(0.f, 1.2f, 0.f), kTarget + glm::vec3(0.f, 1.7f, 0.f)};
    r.shootRange = 20.f;
    r.sight = clearView;
    return r;
  }

  // A request of the probe points alone, run to its end.
  PositionQuery probe(PositionRequest r, std::vector<glm::vec3> points) {
    // With both generated sets at zero, the cover points are the only candidates left, so a test
    // can tell which point a verdict belongs to.
    r.ringPoints = 0;
    r.nearPoints = 0;
    r.coverPoints = std::move(points);
    PositionQuery query(std::move(r));
    while (!query.done()) query.advance(1000, paths(), claims);
    return query;
  }

  PositionClaims claims;
};

TEST_F(PositionQueryTest, EachRuleDropsTheProbeItBreaks) {
  ASSERT_NE(engine().service<NavigationService>().pathfinder(), nullptr);
  // The range cases measure from this point on the mesh, not from the raw probe, because the two
  // may differ slightly and the limit is tested to within 0.01.
  const glm::vec3 open = *paths().nearestPoint(kOpen, {2.f, 4.f, 2.f});
  struct Case {
    const char* name;
    glm::vec3 point;
    // Left empty where the plain request is enough; the loop tests it first, as calling an empty
    // std::function throws.
    std::function<void(PositionRequest&, PositionClaims&)> setUp;
    Verdict expected;
  };
  const Case cases[] = {
      {"in the open and in range", kOpen, {}, Verdict::Passed},
      {"behind a tall wall: no sight", kBehindWall, {}, Verdict::NoSight},
      {"inside a pen with no way in", kInPen, {}, Verdict::Unreachable},
      {"beyond the path-length cap", kOpen, [](PositionRequest& r, PositionClaims&) { r.maxPathLength = 5.f; },
       Verdict::Unreachable},
      {"claimed by another soldier", kOpen,
       [](PositionRequest&, PositionClaims& c) { c.claim(kSomeoneElse, kOpen + glm::vec3(1.5f, 0.f, 0.f)); },
       Verdict::Claimed},
      {"claimed by the asker itself", kOpen, [](PositionRequest&, PositionClaims& c) { c.claim(kOwner, kOpen); },
       Verdict::Passed},
      {"another soldier stands there", kOpen,
       [](PositionRequest& r, PositionClaims&) { r.others = {kOpen + glm::vec3(0.f, 0.f, 1.5f)}; }, Verdict::Claimed},
      {"exactly at the shooting range", kOpen,
       [open](PositionRequest& r, PositionClaims&) { r.shootRange = glm::distance(open, kTarget); },
       Verdict::OutsideRange},
      {"just inside the shooting range", kOpen,
       [open](PositionRequest& r, PositionClaims&) { r.shootRange = glm::distance(open, kTarget) + 0.01f; },
       Verdict::Passed},
  };
  for (const Case& c : cases) {
    // The table belongs to the fixture and outlives each pass, so a claim from one case would
    // otherwise spoil the next.
    claims.clear();
    PositionRequest r = request();
    if (c.setUp) c.setUp(r, claims);
    const PositionQuery query = probe(r, {c.point});
    ASSERT_EQ(query.candidates().size(), 1u) << c.name;
    EXPECT_EQ(query.candidates()[0].verdict, c.expected) << c.name;
    EXPECT_EQ(query.chosen() != nullptr, c.expected == Verdict::Passed) << c.name;
    // The cheap rules come first: what they drop costs no ray.
    if (c.expected == Verdict::Claimed || c.expected == Verdict::OutsideRange) {
      EXPECT_EQ(query.candidates()[0].sightRays, 0) << c.name;
    }
  }
}

TEST_F(PositionQueryTest, CoverAtCrouchHeightOutweighsTheOpen) {
  const PositionQuery query = probe(request(), {kOpen, kBehindLowWall});
  ASSERT_NE(query.chosen(), nullptr);
  // Compared with a tolerance, since the query may report a point shifted from the one it was
  // given.
  EXPECT_LT(glm::distance(query.chosen()->point, kBehindLowWall), 1.f);
  EXPECT_TRUE(query.chosen()->covered);
  EXPECT_TRUE(query.chosen()->standingSight);
  for (const PositionCandidate& c : query.candidates()) {
    if (glm::distance(c.point, kOpen) < 1.f) {
      EXPECT_FALSE(c.covered);
    }
  }
}

TEST_F(PositionQueryTest, TheChosenRingPointKeepsEveryRuleAndMostCandidatesCostNoRay) {
  PositionRequest r = request();
  claims.claim(kSomeoneElse, {0.f, 0.f, -12.f});
  // The request is copied in, so r stays usable for checking the choice against its limits.
  PositionQuery query(r);
  while (!query.done()) query.advance(1000, paths(), claims);
  ASSERT_NE(query.chosen(), nullptr);
  const PositionCandidate& best = *query.chosen();
  EXPECT_LT(glm::distance(best.point, kTarget), r.shootRange);
  EXPECT_FALSE(claims.claimedNear(best.point, r.clearance, kOwner));
  EXPECT_TRUE(clearView(best.point + glm::vec3(0.f, r.standingEye, 0.f), r.aimPoints[0]));
  ASSERT_TRUE(paths().pathLength(kSoldier, best.point, r.maxPathLength));

  int skipped = 0, rays = 0;
  for (const PositionCandidate& c : query.candidates()) {
    EXPECT_NE(c.verdict, Verdict::Pending);
    skipped += c.verdict == Verdict::Skipped;
    rays += c.sightRays;
    if (c.verdict == Verdict::Passed) {
      EXPECT_LE(c.score, best.score);
    }
    if (c.verdict == Verdict::Skipped) {
      // The bound caps what a skipped candidate could have scored. At or below the best score it
      // could not have won, so leaving it untested does not change the result.
      EXPECT_LE(c.bound, best.score);
    }
  }
  EXPECT_GE(query.candidates().size(), 48u);
  // Integer division rounds down: of 49 candidates, at least 25 must be skipped.
  EXPECT_GT(skipped, static_cast<int>(query.candidates().size()) / 2);
  EXPECT_LT(rays, static_cast<int>(query.candidates().size()));
}

TEST_F(PositionQueryTest, SlicesOfOneRayGiveTheSameChoiceAsOneGo) {
  PositionQuery whole(request());
  const int total = whole.advance(100000, paths(), claims);
  ASSERT_TRUE(whole.done());
  PositionQuery sliced(request());
  int slices = 0, spent = 0;
  while (!sliced.done()) {
    const int step = sliced.advance(1, paths(), claims);
    EXPECT_LE(step, 1);
    spent += step;
    ++slices;
  }
  EXPECT_EQ(spent, total);
  // A call spends at most one ray, so a total of 12 needs at least 12 calls; calls that spend
  // nothing only add to the count.
  EXPECT_GE(slices, total);
  ASSERT_NE(whole.chosen(), nullptr);
  ASSERT_NE(sliced.chosen(), nullptr);
  EXPECT_EQ(whole.chosen()->point, sliced.chosen()->point);
}

TEST_F(PositionQueryTest, QueriesShareOneBudgetAFrameOldestFirst) {
  PositionQueryService& service = engine().service<PositionQueryService>();
  service.setBudget(3);
  const std::shared_ptr<PositionQuery> first = service.start(request());
  PositionRequest fromElsewhere = request();
  fromElsewhere.from = {20.f, 0.f, -20.f};
  const std::shared_ptr<PositionQuery> second = service.start(fromElsewhere);
  std::shared_ptr<PositionQuery> dropped = service.start(request());
  // Gives up the test's only handle to a queued query. The final check that the queue is empty
  // covers this one too.
  dropped.reset();
  int frames = 0;
  // The frame cap ends the loop if a query never finishes; the checks after it then fail instead
  // of the test hanging.
  while (!(first->done() && second->done()) && frames < 600) {
    this->frames(1);
    ++frames;
    EXPECT_LE(service.spentLastFrame(), 3);
    // Checked only while the first is unfinished, because the second may use what is left of the
    // budget in the frame where the first ends.
    if (!first->done()) {
      EXPECT_EQ(second->candidates().size(), 0u) << "the second started before the first ended";
    }
  }
  EXPECT_TRUE(first->done());
  EXPECT_TRUE(second->done());
  EXPECT_GT(frames, 2);
  EXPECT_EQ(service.queued(), 0u);
}

}  // namespace
}  // namespace sl
