/*
 * Checks that a NavLink connects two surfaces the mesh alone leaves apart. A scene with colliders,
 * a ladder and a soldier is loaded, and one frame is run before its pathfinder is used. The first
 * test asks for path lengths in both directions, the second sends an agent over the link.
 */
#include "platform/nav/NavLink.h"

#include <gtest/gtest.h>

#include <glm/geometric.hpp>

#include "platform/nav/NavAgent.h"
#include "platform/nav/NavRegistration.h"
#include "platform/nav/NavigationService.h"
#include "platform/physics/PhysicsRegistration.h"
#include "testing/EngineFixture.h"

namespace sl {
namespace {

// A floor and a platform 4 units up that no slope or step reaches; `link` goes into the
// platform's ladder object as it stands.
std::string towerScene(const std::string& link) {
  // The floor's top is at y = 0, the platform's at 4, with its near face at z = 5. The ladder
  // stands at (0, 4, 6), so an end of (0, -4, -2.5) from there meets the floor at (0, 0, 3.5).
  return R"({"objects": [
    {"name": "Floor", "position": [0, -0.5, 0],
     "components": [{"type": "BoxCollider", "size": [30, 1, 30], "navigationStatic": true}]},
    {"name": "Platform", "position": [0, 2, 8],
     "components": [{"type": "BoxCollider", "size": [6, 4, 6], "navigationStatic": true}]},
    {"name": "Ladder", "position": [0, 4, 6], "components": [)" +
         link + R"(]},
    {"name": "Soldier", "position": [0, 0, -8], "components": [{"type": "NavAgent", "speed": 4}]}
  ]})";
}

class NavLinkTest : public testing::EngineTest {
protected:
  NavLinkTest() {
    // The scene's walkable surfaces are BoxColliders, so the physics components are registered as
    // well.
    registerPhysicsComponents();
    registerNavigation();
  }
  // Dereferences the pathfinder, so a test has to check it for null first.
  const NavPathfinder& paths() { return *engine().service<NavigationService>().pathfinder(); }
};

TEST_F(NavLinkTest, ALinkJoinsAPlatformToTheFloorForPathsAndAgents) {
  const glm::vec3 onFloor{0.f, 0.f, -8.f};
  const glm::vec3 onPlatform{0.f, 4.f, 9.f};
  struct Case {
    const char* name;
    std::string link;
    bool up, down;
  };
  // The link starts on the platform and ends on the floor, which is why a one-way link leads down.
  const Case cases[] = {
      {"no link", "", false, false},
      {"both ways", R"({"type": "NavLink", "end": [0, -4, -2.5]})", true, true},
      {"down only", R"({"type": "NavLink", "end": [0, -4, -2.5], "bothWays": false})", false, true},
  };
  for (const Case& c : cases) {
    loadScene(towerScene(c.link));
    frames(1);
    ASSERT_NE(engine().service<NavigationService>().pathfinder(), nullptr) << c.name;
    const std::optional<glm::vec3> top = paths().nearestPoint(onPlatform, {1.f, 1.f, 1.f});
    ASSERT_TRUE(top) << c.name;
    EXPECT_EQ(paths().pathLength(onFloor, *top, 100.f).has_value(), c.up) << c.name;
    EXPECT_EQ(paths().pathLength(*top, onFloor, 100.f).has_value(), c.down) << c.name;
  }
}

TEST_F(NavLinkTest, AnAgentClimbsThroughALinkOntoThePlatform) {
  loadScene(towerScene(R"({"type": "NavLink", "end": [0, -4, -2.5]})"));
  frames(1);
  NavAgent* soldier = engine().findAny("Soldier")->getComponent<NavAgent>();
  ASSERT_TRUE(soldier->setDestination({0.f, 4.f, 9.f}));
  seconds(10.0);
  // The floor is 4 units lower, so a soldier still at the foot of the platform cannot pass with a
  // tolerance of 1.
  EXPECT_LT(glm::distance(soldier->transform().position(), glm::vec3(0.f, 4.f, 9.f)), 1.f);
}

}  // namespace
}  // namespace sl
