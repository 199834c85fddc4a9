/*
 * Casts rays and spheres directly at the physics world, without scenes or components, and compares
 * the hits with distances worked out by hand. The tests place bodies through the PhysicsWorldTest
 * fixture and then read body, point, normal and distance from the results. They cover
 * nearest-first order, layer masks, rays close to a shape's outline, meshes, casts that can't hit
 * and reuse of a result list. One test also asks Bullet itself, to show that the ordering doesn't
 * simply come from there.
 */
#include <btBulletDynamicsCommon.h>

#include "PhysicsTestWorld.h"
#include "platform/physics/BulletMath.h"

namespace sl::testing {
namespace {

using RaycastTest = PhysicsWorldTest;

// Bullet's own all-hits order for the same ray, by body.
std::vector<const CollisionBody*> bulletOrder(PhysicsWorld& world, glm::vec3 from, glm::vec3 to) {
  btCollisionWorld::AllHitsRayResultCallback callback(bullet::toBt(from), bullet::toBt(to));
  // The callback collects hits in the order in which Bullet comes upon them and doesn't sort them
  // by distance, which is what the ordering test needs to see.
  world.bullet().rayTest(callback.m_rayFromWorld, callback.m_rayToWorld, callback);
  std::vector<const CollisionBody*> order;
  for (int i = 0; i < callback.m_collisionObjects.size(); ++i) {
    // Turns Bullet's object back into the body that wraps it, so the result can be compared with
    // the bodies the test placed.
    order.push_back(CollisionBody::fromBullet(callback.m_collisionObjects[i]));
  }
  return order;
}

TEST_F(RaycastTest, RayThroughTwoBoxesReturnsBothNearestFirstWhicheverWayBulletReportsThem) {
  CollisionBody& west = box({-5.f, 0.f, 0.f}, glm::vec3(0.5f));
  CollisionBody& east = box({5.f, 0.f, 0.f}, glm::vec3(0.5f));
  bool bulletReportedFarFirst = false;
  // The same two boxes are crossed from both ends, so near and far swap roles while the order in
  // which they were added stays the same.
  for (float towardEast : {1.f, -1.f}) {
    glm::vec3 origin(-20.f * towardEast, 0.f, 0.f);
    CollisionBody* nearBox = towardEast > 0.f ? &west : &east;
    CollisionBody* farBox = towardEast > 0.f ? &east : &west;
    std::vector<RaycastHit> hits = world_.raycastAll(origin, {towardEast, 0.f, 0.f}, 40.f);
    ASSERT_EQ(hits.size(), 2u);
    EXPECT_EQ(hits[0].body, nearBox);
    EXPECT_EQ(hits[1].body, farBox);
    // From 20 away to a box centre at 5 on the near side is 15, less the half size of 0.5. The far
    // box gives 25 - 0.5 = 24.5.
    EXPECT_NEAR(hits[0].distance, 14.5f, 1e-4f);
    EXPECT_NEAR(hits[1].distance, 24.5f, 1e-4f);
    EXPECT_NEAR(hits[0].point.x, nearBox->position().x - 0.5f * towardEast, 1e-4f);
    // The normal points back toward the origin of the ray, against its direction.
    EXPECT_NEAR(hits[0].normal.x, -towardEast, 1e-4f);
    bulletReportedFarFirst |=
        bulletOrder(world_, origin, origin + glm::vec3(40.f * towardEast, 0.f, 0.f)).front() == farBox;
  }
  // Bullet's order does not depend on the ray's direction, so one of the two came far first.
  EXPECT_TRUE(bulletReportedFarFirst);
}

TEST_F(RaycastTest, MaskExcludingALayerDropsItsHits) {
  // The boxes stand along the ray in the order of their layers, so each expected list is at once
  // the set of layers and their order by distance.
  box({2.f, 0.f, 0.f}, glm::vec3(0.5f), 0);
  box({4.f, 0.f, 0.f}, glm::vec3(0.5f), 13);
  box({6.f, 0.f, 0.f}, glm::vec3(0.5f), 31);
  struct Case {
    std::uint32_t mask;
    std::vector<int> layers;
  } cases[] = {
      {kAllLayers, {0, 13, 31}}, {1059841u, {0, 13}},  // bits 0, 10, 11, 13 and 20
      {layerBit(31), {31}},      {~layerBit(13), {0, 31}}, {0u, {}},
  };
  for (const Case& c : cases) {
    std::vector<int> layers;
    for (const RaycastHit& hit : world_.raycastAll({0.f, 0.f, 0.f}, {1.f, 0.f, 0.f}, 10.f, c.mask)) {
      layers.push_back(hit.body->layer());
    }
    EXPECT_EQ(layers, c.layers) << "mask " << c.mask;
    // The single-hit cast must agree with the first entry of the full list under the same mask. -1
    // stands for no hit, since no box here is on such a layer.
    auto closest = world_.raycast({0.f, 0.f, 0.f}, {1.f, 0.f, 0.f}, 10.f, c.mask);
    EXPECT_EQ(closest ? closest->body->layer() : -1, c.layers.empty() ? -1 : c.layers.front());
  }
}

TEST_F(RaycastTest, PrimitivesAreHitExactlyUpToTheirSilhouettes) {
  // The quarter-metre rounding of a shape's outline can't hide here: turning the box makes the ray
  // meet a slanted face and a corner instead of a face square to it.
  glm::quat turned = glm::angleAxis(glm::radians(30.f), glm::vec3(0.f, 1.f, 0.f));
  // The three bodies stand 10 apart along z, so a ray along x can meet only one of them.
  CollisionBody& crate = place(CollisionShape::box({1.f, 1.f, 1.f}), {0.f, 0.f, 0.f}, 0, turned);
  CollisionBody& soldier = place(CollisionShape::capsule(0.5f, 2.f), {0.f, 0.f, 10.f});
  CollisionBody& ball = place(CollisionShape::sphere(0.5f), {0.f, 0.f, 20.f});
  // The x of the turned box's corner with the largest z: 0.5 - 0.866 = -0.366. The row just inside
  // that corner measures from here, giving about 9.633.
  const float kCornerX = std::sin(glm::radians(30.f)) - std::cos(glm::radians(30.f));
  // Grazing rows follow from the circle: a ray h off the axis of a radius 0.5 meets it sqrt(0.25 -
  // h * h) before the centre, so h = 0.45 on the cap gives 10 - 0.218 = 9.782. The capsule's 2 is
  // its full height, so its top is at 1 and the ray from above travels 9. Rays that start inside a
  // solid shape expect no hit.
  struct Case {
    const char* what;
    glm::vec3 origin, direction;
    const CollisionBody* expected;
    float distance;
  } cases[] = {
      // The turned box's corner lies at z = cos 30 + sin 30 = 1.366 from its centre.
      {"box face", {-10.f, 0.f, 0.f}, {1.f, 0.f, 0.f}, &crate, 10.f - 1.f / std::cos(glm::radians(30.f))},
      // 1 mm inside the corner, on the face that rises from it at 60 degrees.
      {"box edge just inside",
       {-10.f, 0.9f, 1.365f},
       {1.f, 0.f, 0.f},
       &crate,
       10.f + kCornerX - 0.001f / std::tan(glm::radians(60.f))},
      {"box edge just outside", {-10.f, 0.f, 1.367f}, {1.f, 0.f, 0.f}, nullptr, 0.f},
      {"capsule side grazed",
       {-10.f, 0.f, 10.499f},
       {1.f, 0.f, 0.f},
       &soldier,
       10.f - std::sqrt(0.25f - 0.499f * 0.499f)},
      {"capsule side missed", {-10.f, 0.f, 10.501f}, {1.f, 0.f, 0.f}, nullptr, 0.f},
      {"capsule cap from above", {0.f, 10.f, 10.f}, {0.f, -1.f, 0.f}, &soldier, 9.f},
      {"capsule cap grazed",
       {-10.f, 0.5f + 0.45f, 10.f},
       {1.f, 0.f, 0.f},
       &soldier,
       10.f - std::sqrt(0.25f - 0.45f * 0.45f)},
      {"sphere grazed", {-10.f, 0.499f, 20.f}, {1.f, 0.f, 0.f}, &ball, 10.f - std::sqrt(0.25f - 0.499f * 0.499f)},
      {"sphere missed", {-10.f, 0.501f, 20.f}, {1.f, 0.f, 0.f}, nullptr, 0.f},
      {"from inside the box", {0.f, 0.f, 0.f}, {1.f, 0.f, 0.f}, nullptr, 0.f},
      {"from inside the capsule", {0.f, 0.9f, 10.f}, {0.f, 0.f, 1.f}, nullptr, 0.f},
  };
  for (const Case& c : cases) {
    auto hit = world_.raycast(c.origin, c.direction, 20.f);
    // A null body stands for no hit on both sides, so rows that expect a miss go through the same
    // check.
    EXPECT_EQ(hit ? hit->body : nullptr, c.expected) << c.what;
    if (hit && c.expected) {
      EXPECT_NEAR(hit->distance, c.distance, 2e-3f) << c.what;
    }
  }
}

TEST_F(RaycastTest, HitReportsPointNormalAndDistance) {
  CollisionBody& ball = place(CollisionShape::sphere(1.f), {0.f, 0.f, 0.f});
  glm::vec3 origin(-3.f, 0.5f, 0.f);
  auto hit = world_.raycast(origin, {2.f, 0.f, 0.f}, 10.f);  // any non-zero length of direction
  ASSERT_TRUE(hit);
  EXPECT_EQ(hit->body, &ball);
  // At y = 0.5 on a unit sphere, x is -sqrt(0.75) = -0.866, so the distance is 2.134. It is in
  // world units, although the direction passed in has length 2.
  float x = -std::sqrt(1.f - 0.25f);
  EXPECT_NEAR(hit->point.x, x, 1e-4f);
  EXPECT_NEAR(hit->point.y, 0.5f, 1e-4f);
  EXPECT_NEAR(hit->distance, x + 3.f, 1e-4f);
  // On a unit sphere centred at the origin the outward normal equals the hit point.
  EXPECT_NEAR(glm::length(hit->normal - glm::vec3(x, 0.5f, 0.f)), 0.f, 1e-4f);
}

TEST_F(RaycastTest, MeshIsHitFromEitherSideOncePerBody) {
  // A closed box mesh: the ray crosses two of its faces but reports the nearer only.
  std::vector<glm::vec3> vertices;
  std::vector<int> indices;
  // The last vector is the half size, so the faces lie at -1 and 1. The triangles are appended to
  // both lists, and the quaternion, with w first, is no rotation.
  CollisionShape::appendBoxTriangles({0.f, 0.f, 0.f}, glm::quat(1.f, 0.f, 0.f, 0.f), glm::vec3(1.f), vertices, indices);
  CollisionBody& room = place(CollisionShape::mesh(vertices, indices), {0.f, 0.f, 0.f});
  CollisionBody& wall = box({5.f, 0.f, 0.f}, glm::vec3(0.5f));
  std::vector<RaycastHit> fromOutside = world_.raycastAll({-5.f, 0.f, 0.f}, {1.f, 0.f, 0.f}, 20.f);
  // The ray goes in at x = -1 and out at x = 1, but the room counts once; the second hit is the
  // wall.
  ASSERT_EQ(fromOutside.size(), 2u);
  EXPECT_EQ(fromOutside[0].body, &room);
  EXPECT_NEAR(fromOutside[0].distance, 4.f, 1e-4f);
  EXPECT_EQ(fromOutside[1].body, &wall);
  std::vector<RaycastHit> fromInside = world_.raycastAll({0.f, 0.f, 0.f}, {1.f, 0.f, 0.f}, 20.f);
  ASSERT_EQ(fromInside.size(), 2u);
  EXPECT_EQ(fromInside[0].body, &room);
  // Starting inside, the ray meets the face at x = 1 from behind. A mesh is a surface, so this
  // counts, unlike a ray that starts inside a solid box.
  EXPECT_NEAR(fromInside[0].distance, 1.f, 1e-4f);
}

TEST_F(RaycastTest, DegenerateCastsFindNothing) {
  box({1.f, 0.f, 0.f}, glm::vec3(0.5f));
  // A direction of zero length can't be normalised and a distance of zero covers nothing. Both
  // must return quietly with no hits, and so must the sphere cast.
  EXPECT_TRUE(world_.raycastAll({0.f, 0.f, 0.f}, {0.f, 0.f, 0.f}, 10.f).empty());
  EXPECT_TRUE(world_.raycastAll({0.f, 0.f, 0.f}, {1.f, 0.f, 0.f}, 0.f).empty());
  // The box's face is 1.5 from this origin, out of reach for a ray of 0.4.
  EXPECT_FALSE(world_.raycast({-1.f, 0.f, 0.f}, {1.f, 0.f, 0.f}, 0.4f));
  EXPECT_FALSE(world_.sphereCast({0.f, 0.f, 0.f}, 0.1f, {0.f, 0.f, 0.f}, 10.f));
  // An infinite length is allowed and must still find the box, instead of turning the ray's end
  // point into something unusable.
  EXPECT_EQ(world_.raycastAll({-1.f, 0.f, 0.f}, {1.f, 0.f, 0.f}, std::numeric_limits<float>::infinity()).size(), 1u);
}

TEST_F(RaycastTest, ACastIntoAKeptListReplacesWhatItHeld) {
  CollisionBody& near = box({2.f, 0.f, 0.f}, glm::vec3(0.5f));
  box({6.f, 0.f, 0.f}, glm::vec3(0.5f));
  std::vector<RaycastHit> kept;
  world_.raycastAll({0.f, 0.f, 0.f}, {1.f, 0.f, 0.f}, 10.f, kAllLayers, kept);
  ASSERT_EQ(kept.size(), 2u);
  // The shorter ray ends at x = 4, before the second box's face at 5.5. One entry left means that
  // the earlier two were dropped and not added to.
  world_.raycastAll({0.f, 0.f, 0.f}, {1.f, 0.f, 0.f}, 4.f, kAllLayers, kept);
  ASSERT_EQ(kept.size(), 1u);
  EXPECT_EQ(kept[0].body, &near);
  EXPECT_NEAR(kept[0].point.x, 1.5f, 1e-4f);
  // A cast that can't hit anything must empty the list as well, or the caller would read the
  // previous cast's hits as new ones.
  world_.raycastAll({0.f, 0.f, 0.f}, {0.f, 0.f, 0.f}, 4.f, kAllLayers, kept);
  EXPECT_TRUE(kept.empty());
}

TEST_F(RaycastTest, SphereCastReportsHowFarTheCentreTravelled) {
  // The half sizes put the wall's near face at x = 4.5 and its top at y = 5. A sphere of radius
  // 0.3 therefore travels 4.2, which a limit of 4 doesn't allow.
  CollisionBody& wall = box({5.f, 0.f, 0.f}, {0.5f, 5.f, 5.f});
  struct Case {
    glm::vec3 origin;
    float radius, maxDistance;
    bool hits;
    float distance;
  } cases[] = {
      {{0.f, 0.f, 0.f}, 0.3f, 10.f, true, 4.5f - 0.3f}, {{0.f, 0.f, 0.f}, 1.f, 10.f, true, 3.5f},
      {{0.f, 0.f, 0.f}, 0.3f, 4.f, false, 0.f},   // stops short of the wall
      {{0.f, 5.2f, 0.f}, 0.3f, 10.f, true, 0.f},  // clips the wall's top edge
      {{5.f, 0.f, 0.f}, 0.3f, 10.f, false, 0.f},  // starts inside it
  };
  for (const Case& c : cases) {
    auto hit = world_.sphereCast(c.origin, c.radius, {1.f, 0.f, 0.f}, c.maxDistance);
    ASSERT_EQ(bool(hit), c.hits) << c.origin.y << " r " << c.radius;
    if (!hit) continue;
    EXPECT_EQ(hit->body, &wall);
    // Only the head-on rows compare numbers. The row that clips the top edge, 0.2 above it with
    // radius 0.3, is checked for the hit and the body alone, so its distance of 0 is no
    // expectation.
    if (c.origin.y == 0.f) {
      EXPECT_NEAR(hit->distance, c.distance, 0.01f);
      // The point lies on the wall's face, a radius further on than the centre's travel.
      EXPECT_NEAR(hit->point.x, 4.5f, 0.01f);
      EXPECT_NEAR(hit->normal.x, -1.f, 0.01f);
    }
  }
}

}  // namespace
}  // namespace sl::testing
