/*
 * Loads small JSON scenes into a running engine and checks colliders, rigid bodies and character
 * movers through ray and sphere casts, positions and velocities. A typical test builds its scene
 * with loadScene, looks objects up by name, changes them directly or through the console, runs
 * frames and then looks again. Moves, layer changes and console edits reach the queries only after
 * a frame, while enabling, disabling and activating show at once, so the placing of each frames(1)
 * is part of what is tested. The time scale is global, so the tests that change it set it back to
 * 1.
 */
#include <cmath>
#include <stdexcept>
#include <string>

#include <gtest/gtest.h>

#include <sstream>

#include "platform/engine/Console.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Time.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/CharacterMover.h"
#include "platform/physics/MeshCollider.h"
#include "platform/physics/Physics.h"
#include "platform/physics/PhysicsRegistration.h"
#include "platform/physics/PhysicsService.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/SphereCollider.h"
#include "testing/EngineFixture.h"

namespace sl::testing {
namespace {

// Unit length, so a hit distance along the ray is also the difference in x, or in y for kDown.
const glm::vec3 kEast{1.f, 0.f, 0.f};
const glm::vec3 kDown{0.f, -1.f, 0.f};

// Colliders, rigid bodies and movers as scene files give them, through the running engine.
class PhysicsComponentTest : public EngineTest {
protected:
  // Runs before the test body, so the component types that the scene JSON names are registered by
  // the time loadScene reads it.
  PhysicsComponentTest() { registerPhysicsComponents(); }

  // Throws for an unknown name, so a misspelt object fails the test with that name in the message
  // instead of dereferencing null.
  GameObject& object(const std::string& name) {
    GameObject* found = engine().findAny(name);
    if (!found) throw std::runtime_error("no object " + name);
    return *found;
  }
  PhysicsService& physics() { return engine().service<PhysicsService>(); }
  // The name of the object the first hit of a ray belongs to, or "" for none.
  std::string firstHit(const glm::vec3& origin, const glm::vec3& direction, float distance = 50.f,
                       std::uint32_t mask = kAllLayers) {
    // Goes through the static Physics interface that game code uses, not through the service, and
    // reads the name from the collider's owner.
    auto hit = Physics::raycast(origin, direction, distance, mask);
    return hit ? hit->collider->gameObject().name() : "";
  }
};

TEST_F(PhysicsComponentTest, HitsNameTheColliderItsObjectAndTheObjectsTag) {
  loadScene(R"({"objects": [
    {"name": "Crate", "tag": "Usable", "position": [5, 0, 0],
     "components": [{"type": "BoxCollider", "size": [1, 2, 1]}]},
    {"name": "Soldier", "layer": 13, "position": [10, 0, 0],
     "components": [{"type": "CapsuleCollider", "radius": 0.4, "height": 1.8, "center": [0, 0.9, 0]}]},
    {"name": "Lamp", "tag": "NoHitMark", "position": [15, 0.5, 0],
     "components": [{"type": "SphereCollider", "radius": 0.5}]},
    {"name": "Rock", "position": [20, 0, 0],
     "components": [{"type": "MeshCollider", "mesh": {"boxes": [{"size": [1, 1, 1]}]}}]}
  ]})");
  // The expected distances are the origin's gap to each near face. The crate at x = 5 is 1 wide,
  // so its face is at 4.5. At y = 1.2 the ray clears the crate's top at 1 and meets the straight
  // side of the capsule at 10 - 0.4 = 9.6. The lamp gives 15 - 0.5 - 12 = 2.5 and the rock 20 -
  // 0.5 - 17 = 2.5.
  struct Case {
    const char* ray;
    glm::vec3 origin;
    float distance;
    const char* object;
    const char* tag;
    float hitDistance;
  } cases[] = {
      {"into the crate", {0.f, 0.5f, 0.f}, 4.5f, "Crate", "Usable", 4.5f},
      {"over the crate into the soldier's chest", {0.f, 1.2f, 0.f}, 9.6f, "Soldier", "Untagged", 9.6f},
      {"into the lamp", {12.f, 0.5f, 0.f}, 2.5f, "Lamp", "NoHitMark", 2.5f},
      {"into the rock", {17.f, 0.f, 0.f}, 2.5f, "Rock", "Untagged", 2.5f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.ray);
    auto hit = Physics::raycast(c.origin, kEast, 50.f);
    ASSERT_TRUE(hit);
    ASSERT_NE(hit->collider, nullptr);
    EXPECT_EQ(hit->object, &hit->collider->gameObject());
    EXPECT_EQ(hit->object->name(), c.object);
    EXPECT_EQ(hit->object->tag(), c.tag);
    EXPECT_NEAR(hit->distance, c.hitDistance, 1e-3f);
    // The rays run along +x only, so the hit point's x is the origin's x plus the distance.
    EXPECT_NEAR(hit->point.x, c.origin.x + c.hitDistance, 1e-3f);
  }
  // The sight mask of the soldiers sees layer 13; a mask without it does not.
  EXPECT_EQ(firstHit({0.f, 1.2f, 0.f}, kEast, 50.f, 1059841u), "Soldier");
  // At this height the ray also clears the lamp, whose top is at 1, and the rock, whose top is at
  // 0.5, so without the soldier nothing is left to hit.
  EXPECT_EQ(firstHit({0.f, 1.2f, 0.f}, kEast, 50.f, ~layerBit(13)), "");
}

TEST_F(PhysicsComponentTest, SphereCastReportsTheTagOfWhatItTouches) {
  // A camera pulled in from behind the player: the sphere meets the bush first, then the wall.
  loadScene(R"({"objects": [
    {"name": "Bush", "tag": "NoHitMark", "position": [0, 0, -2],
     "components": [{"type": "SphereCollider", "radius": 0.5}]},
    {"name": "Wall", "position": [0, 0, -5], "components": [{"type": "BoxCollider", "size": [4, 4, 0.5]}]}
  ]})");
  // The eye is 0.4 above the bush's centre, so the sphere touches it off-centre: it travels 2 -
  // 0.693 = 1.307, less than the 2 between the centres along z.
  const glm::vec3 eye(0.f, 0.4f, 0.f);
  auto hit = Physics::sphereCast(eye, 0.3f, {0.f, 0.f, -1.f}, 10.f);
  ASSERT_TRUE(hit);
  EXPECT_EQ(hit->object->tag(), "NoHitMark");
  // The centres are 0.8 apart when they touch, 0.4 of it upward.
  EXPECT_NEAR(hit->distance, 2.f - std::sqrt(0.8f * 0.8f - 0.4f * 0.4f), 0.02f);

  // No frame runs before the next cast: deactivating an object takes its collider out of the
  // queries at once.
  object("Bush").setActive(false);
  hit = Physics::sphereCast(eye, 0.3f, {0.f, 0.f, -1.f}, 10.f);
  ASSERT_TRUE(hit);
  EXPECT_EQ(hit->collider->gameObject().name(), "Wall");
  EXPECT_EQ(hit->collider->gameObject().tag(), "Untagged");
  // The wall's centre is 5 away. Half its thickness and the sphere's radius come off, which leaves
  // 4.45 of travel for the sphere's centre.
  EXPECT_NEAR(hit->distance, 5.f - 0.25f - 0.3f, 0.02f);
}

TEST_F(PhysicsComponentTest, CollidersFollowTheirObjectAndLeaveWithIt) {
  loadScene(R"({"objects": [
    {"name": "Crate", "position": [5, 0, 0], "components": [{"type": "BoxCollider"}]}
  ]})");
  GameObject& crate = object("Crate");
  EXPECT_EQ(firstHit({0.f, 0.f, 0.f}, kEast), "Crate");

  // A changed position, scale or layer is carried over to the physics body by the next frame,
  // hence the frames(1) before the casts that look for it.
  crate.transform().setPosition({5.f, 3.f, 0.f});
  frames(1);
  EXPECT_EQ(firstHit({0.f, 0.f, 0.f}, kEast), "");
  EXPECT_EQ(firstHit({0.f, 3.f, 0.f}, kEast), "Crate");

  crate.transform().setLocalScale({1.f, 1.f, 6.f});  // now reaches z = 3
  crate.setLayer(13);
  frames(1);
  // The ray runs at z = 2.5, outside the unscaled box, which ended at 0.5, and inside the scaled
  // one. The same ray with layer 13 masked out then shows that the new layer arrived too.
  EXPECT_EQ(firstHit({0.f, 3.f, 2.5f}, kEast), "Crate");
  EXPECT_EQ(firstHit({0.f, 3.f, 2.5f}, kEast, 50.f, ~layerBit(13)), "");

  // From here to the destroy no frame runs. Enabling and activating must add or remove the
  // collider immediately, and coming back must restore it at the same place.
  crate.getComponent<BoxCollider>()->setEnabled(false);
  EXPECT_EQ(firstHit({0.f, 3.f, 0.f}, kEast), "");
  crate.getComponent<BoxCollider>()->setEnabled(true);
  EXPECT_EQ(firstHit({0.f, 3.f, 0.f}, kEast), "Crate");
  crate.setActive(false);
  EXPECT_EQ(firstHit({0.f, 3.f, 0.f}, kEast), "");
  crate.setActive(true);
  EXPECT_EQ(firstHit({0.f, 3.f, 0.f}, kEast), "Crate");

  // Destruction is checked after a frame. The service's collider list and the world's body list
  // must both be empty, so neither keeps an entry for the destroyed crate.
  destroy(&crate);
  frames(1);
  EXPECT_EQ(firstHit({0.f, 3.f, 0.f}, kEast), "");
  EXPECT_TRUE(physics().colliders().empty());
  EXPECT_TRUE(physics().world().bodies().empty());
}

// Queries see the colliders as the frame began, so each move shows one frame later: not before,
// and not never, however deep under the moved object the collider sits.
TEST_F(PhysicsComponentTest, CollidersUnderAMovedOrReparentedAncestorFollowOneFrameLater) {
  // The offsets of Building and Wall cancel out, which puts the Wall at (5, 0, 0) in the world,
  // two levels below the object that moves.
  loadScene(R"({"objects": [
    {"name": "Level", "position": [5, 0, 0], "children": [
      {"name": "Building", "position": [0, 0, 1], "children": [
        {"name": "Wall", "position": [0, 0, -1], "components": [{"type": "BoxCollider"}]}]}]},
    {"name": "Other", "position": [5, 0, 20]}
  ]})");
  const glm::vec3 low{0.f, 0.f, 0.f}, high{0.f, 3.f, 0.f}, far{0.f, 3.f, 20.f};
  EXPECT_EQ(firstHit(low, kEast), "Wall");

  // Only the Level's transform is written. The Wall's local position stays the same, so the
  // collider has to notice a change made by an ancestor.
  object("Level").transform().setPosition({5.f, 3.f, 0.f});
  EXPECT_EQ(firstHit(low, kEast), "Wall") << "the move shows from the next frame";
  frames(1);
  EXPECT_EQ(firstHit(low, kEast), "");
  EXPECT_EQ(firstHit(high, kEast), "Wall");

  // A second frame without a move guards against a collider that is updated once and then falls
  // back to its old place.
  frames(1);  // standing still keeps it there
  EXPECT_EQ(firstHit(high, kEast), "Wall");

  // With false the Building keeps its local offset instead of its world position. Other ends at
  // (5, 3, 20), the Building at z = 21 and the Wall back at z = 20, right in the path of the far
  // ray.
  object("Building").transform().setParent(&object("Other").transform(), false);
  object("Other").transform().translate({0.f, 3.f, 0.f});
  frames(1);
  EXPECT_EQ(firstHit(high, kEast), "");
  EXPECT_EQ(firstHit(far, kEast), "Wall");
}

TEST_F(PhysicsComponentTest, FieldsSetByTheConsoleReachTheBodyAFrameLater) {
  loadScene(R"({"objects": [
    {"name": "Crate", "position": [5, 0, 0], "components": [{"type": "BoxCollider"}]},
    {"name": "Ball", "position": [0, 10, 0], "components": [{"type": "SphereCollider"}, {"type": "Rigidbody"}]}
  ]})");
  std::ostringstream out;
  // The callback lets the console run frames through the fixture, and its output goes to a string
  // stream instead of the terminal.
  ConsoleContext console{engine(), [this](int n) { frames(n); }, kStep, out};
  // Size 8 along z reaches 4 to either side, so a ray at z = 3 separates the new box from the old
  // one, which reached only 0.5.
  Console::execute(console, "set Crate BoxCollider size [1,1,8]");
  EXPECT_EQ(firstHit({0.f, 0.f, 3.f}, kEast), "") << "queries see the frame's start";
  frames(1);
  EXPECT_EQ(firstHit({0.f, 0.f, 3.f}, kEast), "Crate");

  // Moves the box 3 up within the object, while the Crate itself stays at y = 0. The ray along the
  // object's own height must now miss.
  Console::execute(console, "set Crate BoxCollider center [0,3,0]");
  frames(1);
  EXPECT_EQ(firstHit({0.f, 0.f, 0.f}, kEast), "");
  EXPECT_EQ(firstHit({0.f, 3.f, 0.f}, kEast), "Crate");

  Transform& ball = object("Ball").transform();
  Console::execute(console, "set Ball Rigidbody isKinematic true");
  // The ball has been falling during the frames above, so its height is read here rather than
  // taken to be the 10 from the scene.
  const float held = ball.position().y;
  frames(30);
  EXPECT_FLOAT_EQ(ball.position().y, held);
  Console::execute(console, "set Ball Rigidbody isKinematic false");
  frames(30);
  // Half a second of free fall is about 0.5 * 9.81 * 0.25 = 1.2, just over the 1 asked for, so the
  // body must start falling again promptly.
  EXPECT_LT(ball.position().y, held - 1.f);
}

TEST_F(PhysicsComponentTest, CapsuleSizeIsReadableInWorldUnits) {
  loadScene(R"({"objects": [
    {"name": "Player", "scale": [2, 0.5, 1],
     "components": [{"type": "CapsuleCollider", "radius": 0.4, "height": 3.6}, {"type": "CharacterMover"}]},
    {"name": "Dwarf", "scale": [1, 0.2, 1],
     "components": [{"type": "CapsuleCollider", "radius": 0.5, "height": 2}]}
  ]})");
  CharacterMover& player = *object("Player").getComponent<CharacterMover>();
  // The radius takes one factor because the capsule stays round: 0.4 * max(2, 1) = 0.8. The height
  // follows y alone: 3.6 * 0.5 = 1.8.
  EXPECT_FLOAT_EQ(player.radius(), 0.8f);  // widened by the larger of x and z
  EXPECT_FLOAT_EQ(player.height(), 1.8f);  // stretched by y
  // Never shorter than its two caps.
  EXPECT_FLOAT_EQ(object("Dwarf").getComponent<CapsuleCollider>()->worldHeight(), 1.f);
}

TEST_F(PhysicsComponentTest, RigidBodiesStepAtAFixedRateWhateverTheFrameRate) {
  const char* scene = R"({"objects": [
    {"name": "Casing", "position": [0, 20, 0],
     "components": [{"type": "SphereCollider", "radius": 0.1}, {"type": "Rigidbody", "mass": 0.01}]}
  ]})";
  // Each run covers one second of game time.
  struct Run {
    // Frames times seconds times scale must come to 1 in each row, as in 120 * 1/60 * 0.5. A new
    // row has to keep to that or its height can't be compared with the others.
    int frames;
    double frameSeconds;
    float timeScale;
  } runs[] = {{60, 1.0 / 60.0, 1.f}, {24, 1.0 / 24.0, 1.f}, {144, 1.0 / 144.0, 1.f}, {120, 1.0 / 60.0, 0.5f}};
  float heights[4];
  for (int r = 0; r < 4; ++r) {
    loadScene(scene);
    // One normal frame at scale 1 comes first in each run, so the runs start their second from the
    // same state.
    frames(1);
    Time::setTimeScale(runs[r].timeScale);
    for (int i = 0; i < runs[r].frames; ++i) engine().step(runs[r].frameSeconds);
    // Back to normal before the next scene is loaded, because the scale belongs to Time and not to
    // the scene.
    Time::setTimeScale(1.f);
    heights[r] = object("Casing").transform().position().y;
  }
  // The first frame and one second of game time are 61 steps of the same size, however the
  // frames divide them.
  EXPECT_NEAR(heights[0], 20.f - 0.5f * 9.81f * std::pow(61.f / 60.f, 2.f), 0.1f);
  // The runs are held against each other a thousand times more tightly than against the formula,
  // so a single step too many or too few in one of them would show.
  for (int r = 1; r < 4; ++r) EXPECT_NEAR(heights[r], heights[0], 1e-4f) << "run " << r;
}

TEST_F(PhysicsComponentTest, TimeScaleZeroFreezesBodiesAndMovers) {
  loadScene(R"({"objects": [
    {"name": "Floor", "position": [0, -0.5, 0], "components": [{"type": "BoxCollider", "size": [40, 1, 40]}]},
    {"name": "Body", "position": [0, 10, 0], "components": [{"type": "BoxCollider"}, {"type": "Rigidbody"}]},
    {"name": "Player", "position": [5, 6, 0],
     "components": [{"type": "CapsuleCollider", "center": [0, 1, 0]}, {"type": "CharacterMover"}]}
  ]})");
  CharacterMover& mover = *object("Player").getComponent<CharacterMover>();
  // A quarter second of motion first, so that the freeze has to stop a body already falling and a
  // mover already walking.
  for (int i = 0; i < 15; ++i) {
    mover.move({3.f, 0.f, 0.f});
    frames(1);
  }
  Time::setTimeScale(0.f);
  frames(1);  // the frame's delta time follows the scale from the next frame on
  glm::vec3 body = object("Body").transform().position();
  glm::vec3 player = object("Player").transform().position();
  for (int i = 0; i < 60; ++i) {
    // The mover is still told to walk during the freeze, so its standing still comes from the zero
    // time step and not from a lack of input.
    mover.move({3.f, 0.f, 0.f});
    frames(1);
  }
  // Compared exactly: with the scale at zero not even a rounding-sized drift is accepted over 60
  // frames.
  EXPECT_EQ(object("Body").transform().position(), body);
  EXPECT_EQ(object("Player").transform().position(), player);
  Time::setTimeScale(1.f);
  seconds(0.25);
  // A fall from rest covers only about 0.33 in a quarter second. Asking for more than 0.5 also
  // shows that the body kept its speed through the freeze.
  EXPECT_LT(object("Body").transform().position().y, body.y - 0.5f);
}

TEST_F(PhysicsComponentTest, ForcesActInWorldOrInTheBodysOwnAxes) {
  loadScene(R"({"objects": [
    {"name": "World", "rotation": [0, 90, 0],
     "components": [{"type": "BoxCollider"}, {"type": "Rigidbody", "mass": 2, "useGravity": false}]},
    {"name": "Local", "position": [0, 0, 10], "rotation": [0, 90, 0],
     "components": [{"type": "BoxCollider"}, {"type": "Rigidbody", "mass": 2, "useGravity": false}]},
    {"name": "Kinematic", "position": [0, 0, 20],
     "components": [{"type": "BoxCollider"}, {"type": "Rigidbody", "isKinematic": true}]}
  ]})");
  Rigidbody& world = *object("World").getComponent<Rigidbody>();
  Rigidbody& local = *object("Local").getComponent<Rigidbody>();
  world.addForce({0.f, 0.f, 4.f}, ForceMode::Impulse);
  local.addRelativeForce({0.f, 0.f, 4.f}, ForceMode::Impulse);  // its forward is world +x
  // The same impulse on a kinematic body must have no effect, which the last check of the test
  // confirms.
  object("Kinematic").getComponent<Rigidbody>()->addForce({0.f, 0.f, 4.f}, ForceMode::Impulse);
  frames(1);
  // An impulse of 4 on a mass of 2 gives a speed of 2. Gravity is off for both bodies, so no
  // downward part mixes into the compared velocity.
  EXPECT_NEAR(glm::length(world.velocity() - glm::vec3(0.f, 0.f, 2.f)), 0.f, 1e-3f);
  EXPECT_NEAR(glm::length(local.velocity() - glm::vec3(2.f, 0.f, 0.f)), 0.f, 1e-3f);
  seconds(1.0);
  // The impulse's own frame and one second make 61 frames, about 2.03 at speed 2, which stays
  // inside the tolerance of 0.05.
  EXPECT_NEAR(object("Local").transform().position().x, 2.f, 0.05f);
  EXPECT_EQ(object("Kinematic").transform().position(), glm::vec3(0.f, 0.f, 20.f));
}

TEST_F(PhysicsComponentTest, IgnoredPairsPassThroughEachOtherButCastsSeeBoth) {
  loadScene(R"({"objects": [
    {"name": "Floor", "position": [0, -0.5, 0], "components": [{"type": "BoxCollider", "size": [40, 1, 40]}]},
    {"name": "Ghost", "position": [0, 3, 0], "components": [{"type": "BoxCollider"}, {"type": "Rigidbody"}]},
    {"name": "Resting", "position": [5, 0.5, 0], "components": [{"type": "BoxCollider"}, {"type": "Rigidbody"}]},
    {"name": "Below", "position": [0, -20, 0], "components": [{"type": "BoxCollider", "size": [40, 1, 40]}]}
  ]})");
  Collider& floor = *object("Floor").getComponent<Collider>();
  // Set before any frame has run, so the Ghost never gets to touch the floor. The Resting box is
  // not part of the pair and acts as the control.
  Physics::ignoreCollision(floor, *object("Ghost").getComponent<Collider>());
  seconds(1.5);
  // Had the floor held it, the Ghost would rest at 0.5. In 1.5 seconds it falls about 11 and is
  // well past -2.
  EXPECT_LT(object("Ghost").transform().position().y, -2.f);
  EXPECT_NEAR(object("Resting").transform().position().y, 0.5f, 0.05f);

  // A body already resting on the floor drops once the pair is ignored, and through
  // disabling and enabling the pair stays ignored.
  Collider& resting = *object("Resting").getComponent<Collider>();
  Physics::ignoreCollision(floor, resting);
  // Disabled and enabled with no frame in between, to show that the ignored pair is remembered
  // when the collider leaves the world and returns.
  floor.setEnabled(false);
  floor.setEnabled(true);
  seconds(0.5);
  EXPECT_LT(object("Resting").transform().position().y, -0.2f);
  // The body has sunk into the floor by now. Its top is near -0.2, below the floor's top at 0, so
  // the ray meets the floor first.
  EXPECT_EQ(firstHit({5.f, 5.f, 0.f}, kDown), "Floor");
  // From y = 5 the ray reaches down to -25. It crosses the floor, the sinking box and the lower
  // slab, whose top is at -19.5; the Ghost is 5 away in x and is not counted.
  std::vector<RaycastHit> hits = Physics::raycastAll({5.f, 5.f, 0.f}, kDown, 30.f);
  ASSERT_EQ(hits.size(), 3u);
  EXPECT_EQ(hits[1].collider, &resting);

  // What it does not ignore still catches it.
  seconds(1.5);
  // The lower slab's top at -19.5 plus half the Ghost's height gives -19.
  EXPECT_NEAR(object("Ghost").transform().position().y, -19.f, 0.05f);
}

TEST_F(PhysicsComponentTest, MoverCrouchesUnderACeilingAndCannotStandUpThere) {
  loadScene(R"({"objects": [
    {"name": "Floor", "position": [0, -0.5, 0], "components": [{"type": "BoxCollider", "size": [40, 1, 40]}]},
    {"name": "Ceiling", "position": [5, 1.75, 0], "components": [{"type": "BoxCollider", "size": [4, 0.5, 4]}]},
    {"name": "Player", "components": [{"type": "CapsuleCollider", "radius": 0.4, "height": 1.8, "center": [0, 0.9, 0]},
                                      {"type": "CharacterMover"}]}
  ]})");
  GameObject& player = object("Player");
  CharacterMover& mover = *player.getComponent<CharacterMover>();
  // Gives the mover one move per frame for the stated time. The velocity is in units per second
  // and a frame lasts 1/60, so 3 for one second covers 3 units when nothing is in the way.
  auto walk = [&](glm::vec3 velocity, double seconds) {
    for (int i = 0; i < int(std::lround(seconds * 60.0)); ++i) {
      mover.move(velocity);
      frames(1);
    }
  };
  // A short stand without walking lets the mover settle on the floor. The height of its feet is
  // then measured and serves as the reference for the later checks.
  walk({0.f, 0.f, 0.f}, 0.2);
  ASSERT_TRUE(mover.isGrounded());
  float feet = player.transform().position().y;

  walk({3.f, 0.f, 0.f}, 1.0);  // too tall: the ceiling's edge stops it
  // The ceiling spans x = 3 to 7 with its underside at 1.5, below the head at 1.8. Unhindered the
  // walk would reach x = 3; the capsule's radius of 0.4 keeps it short of 2.7.
  EXPECT_LT(player.transform().position().x, 3.f - 0.3f);

  ASSERT_TRUE(mover.setHeight(1.f));  // crouched
  EXPECT_FLOAT_EQ(mover.height(), 1.f);
  // Changing the height must move the head and leave the feet, so the object's position is
  // compared exactly.
  EXPECT_EQ(player.transform().position().y, feet);
  glm::vec3 above = player.transform().position() + glm::vec3(0.f, 5.f, 0.f);
  // No frame has run since setHeight, so this also shows that casts see the new capsule at once.
  // The player stands short of x = 3, so the ceiling doesn't block the ray from above.
  EXPECT_NEAR(Physics::raycast(above, kDown, 10.f)->point.y, feet + 1.f, 1e-4f);
  walk({3.f, 0.f, 0.f}, 1.0);
  float underCeiling = player.transform().position().x;
  // Past x = 4 the whole capsule is under the ceiling, which the refused stand-up below depends
  // on.
  EXPECT_GT(underCeiling, 4.f);
  // Standing needs 1.8 where there is only 1.5. A refused call returns false and must leave the
  // old height in place.
  EXPECT_FALSE(mover.setHeight(1.8f));
  EXPECT_FLOAT_EQ(mover.height(), 1.f);
  EXPECT_TRUE(mover.setHeight(0.9f));  // prone fits anywhere
  EXPECT_TRUE(mover.setHeight(1.f));

  walk({3.f, 0.f, 0.f}, 1.5);
  // The ceiling ends at 7 and the capsule reaches 0.4 back, so beyond 7.5 it is completely clear
  // and may stand up again.
  EXPECT_GT(player.transform().position().x, 7.5f);
  EXPECT_TRUE(mover.setHeight(1.8f));
  EXPECT_NEAR(player.transform().position().y, feet, 1e-3f);
  // No frame runs before the check: after standing up, a move of zero must still find the ground.
  mover.move({0.f, 0.f, 0.f});
  EXPECT_TRUE(mover.isGrounded());
}

TEST_F(PhysicsComponentTest, MoverSettingsComeFromTheSceneFile) {
  // Two players walk east toward a 0.45 high step; a box on layer 13 stands in the north lane.
  loadScene(R"({"objects": [
    {"name": "Floor", "position": [0, -0.5, 0], "components": [{"type": "BoxCollider", "size": [40, 1, 40]}]},
    {"name": "Step", "position": [6, 0.225, 0], "components": [{"type": "BoxCollider", "size": [4, 0.45, 4]}]},
    {"name": "Soldier", "layer": 13, "position": [3, 1, 10], "components": [{"type": "BoxCollider", "size": [1, 2, 1]}]},
    {"name": "Default", "position": [0, 0, -1],
     "components": [{"type": "CapsuleCollider", "radius": 0.4, "height": 1.8, "center": [0, 0.9, 0]},
                    {"type": "CharacterMover"}]},
    {"name": "Climber", "position": [0, 0, 1],
     "components": [{"type": "CapsuleCollider", "radius": 0.4, "height": 1.8, "center": [0, 0.9, 0]},
                    {"type": "CharacterMover", "stepHeight": 0.5, "collisionMask": 4294959103}]}
  ]})");
  CharacterMover& fixed = *object("Default").getComponent<CharacterMover>();
  CharacterMover& climber = *object("Climber").getComponent<CharacterMover>();
  // The mask in the scene file is larger than a signed 32-bit integer can hold, so this also
  // checks that it is read as unsigned.
  EXPECT_EQ(climber.collisionMask, ~layerBit(13));
  for (int i = 0; i < 120; ++i) {
    fixed.move({3.f, 0.f, 0.f});
    climber.move({3.f, 0.f, 0.f});
    frames(1);
  }
  // The step's face is at x = 4 and the radius is 0.4. The mover with default settings stops
  // there, although 120 frames at speed 3 would take it to 6.
  EXPECT_LT(object("Default").transform().position().x, 4.f - 0.3f);
  EXPECT_GT(object("Climber").transform().position().x, 5.f);
  // The step's top is at 0.45, under the Climber's stepHeight of 0.5, so it ends up standing on
  // it.
  EXPECT_NEAR(object("Climber").transform().position().y, 0.45f, 0.05f);

  // Its mask leaves out layer 13: it walks through the soldier's box, the other does not.
  object("Default").transform().setPosition({0.f, 0.f, 10.f});
  object("Climber").transform().setPosition({0.f, 0.f, 12.f});
  // The two movers now walk in lanes at z = 10 and z = 12. Centred at 11 and made 4 deep, the box
  // spans z = 9 to 13 and blocks both.
  object("Soldier").transform().setPosition({3.f, 1.f, 11.f});
  BoxCollider& soldierBox = *object("Soldier").getComponent<BoxCollider>();
  soldierBox.size = {1.f, 2.f, 4.f};
  // The field is written directly here, so the collider has to be told. The frame after it brings
  // the new size and the new positions to the queries.
  soldierBox.onFieldsChanged();
  frames(1);
  for (int i = 0; i < 120; ++i) {
    fixed.move({3.f, 0.f, 0.f});
    climber.move({3.f, 0.f, 0.f});
    frames(1);
  }
  // The box's near face is at 2.5, so a mover that collides stays below 2.2. Its far face is at
  // 3.5, so reaching 4 means the Climber went through.
  EXPECT_LT(object("Default").transform().position().x, 2.5f - 0.3f);
  EXPECT_GT(object("Climber").transform().position().x, 4.f);
}

TEST_F(PhysicsComponentTest, DebugLinesOfCollidersAreThereOnlyWhileTheToggleIsOn) {
  loadScene(R"({"objects": [
    {"name": "Floor", "components": [{"type": "BoxCollider", "size": [10, 1, 10]}]},
    {"name": "Body", "position": [0, 5, 0], "components": [{"type": "SphereCollider"}, {"type": "Rigidbody"}]}
  ]})");
  EXPECT_TRUE(physics().debugGeometry().staticLines.empty());
  physics().setDebugDrawEnabled(true);
  // Taken again after switching on: the floor, which has no Rigidbody, goes into the static lines
  // and the falling sphere into the dynamic ones.
  PhysicsDebugGeometry lines = physics().debugGeometry();
  EXPECT_FALSE(lines.staticLines.empty());
  EXPECT_FALSE(lines.dynamicLines.empty());
  // A box's outline is its 12 edges; every point lies on the floor's surface.
  EXPECT_EQ(lines.staticLines.size(), 24u);
  for (const glm::vec3& p : lines.staticLines) {
    EXPECT_FLOAT_EQ(std::abs(p.x), 5.f);
    EXPECT_FLOAT_EQ(std::abs(p.y), 0.5f);
  }
  physics().setDebugDrawEnabled(false);
  EXPECT_TRUE(physics().debugGeometry().dynamicLines.empty());
}

TEST_F(PhysicsComponentTest, BrokenColliderFieldsStopTheLoadNamingThePlace) {
  struct Case {
    const char* what;
    const char* component;
    // Matched as a part of the error text, so a row may give only its beginning, as the size row
    // does. The path counts from zero: triangles/2 is the third index in the list.
    const char* message;
  } cases[] = {
      {"triangle index out of range",
       R"({"type": "MeshCollider", "mesh": {"vertices": [[0,0,0],[1,0,0],[0,0,1]], "triangles": [0, 1, 3]}})",
       "/objects/0/components/0/mesh/triangles/2: vertex index 3 is outside the 3 vertices"},
      {"partial triangle", R"({"type": "MeshCollider", "mesh": {"vertices": [[0,0,0],[1,0,0]], "triangles": [0, 1]}})",
       "/objects/0/components/0/mesh/triangles: expected three indices per triangle, got 2"},
      {"size not a vector", R"({"type": "BoxCollider", "size": 2})", "/objects/0/components/0/size: expected"},
      {"mass not a number", R"({"type": "Rigidbody", "mass": "heavy"})",
       "/objects/0/components/0/mass: expected a number"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    std::string message;
    try {
      // The component is put in as the first of the only object, which is why the expected paths
      // start with /objects/0/components/0.
      loadScene(std::string(R"({"objects": [{"name": "Thing", "components": [)") + c.component + "]}]}");
    } catch (const std::exception& error) {
      message = error.what();
    }
    // If the load doesn't throw, the message stays empty and the search fails, so a scene accepted
    // by mistake is reported as well.
    EXPECT_NE(message.find(c.message), std::string::npos) << message;
  }
}

}  // namespace
}  // namespace sl::testing
