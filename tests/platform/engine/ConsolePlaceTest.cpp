/*
 * Checks where the console's place command puts an object, in world coordinates and with --local
 * in those of the level. The fixture loads a turned, shifted level, run executes one line, and the
 * tests read the soldier's world position and facing afterwards.
 */
#include <sstream>

#include <gtest/gtest.h>

#include "platform/engine/Console.h"
#include "platform/math/Math.h"
#include "testing/EngineFixture.h"

namespace sl::testing {
namespace {

// A level sits away from the world's origin and turned; a soldier inside it sits in a group.
class ConsolePlaceTest : public EngineTest {
protected:
  ConsolePlaceTest() {
    loadScene(R"({"objects": [{"name": "level", "position": [400, 5, 0], "rotation": [0, 90, 0],
                   "children": [{"name": "waves0", "position": [3, 0, 0],
                                 "children": [{"name": "soldier"}]}]}]})");
  }
  void run(const std::string& line) {
    std::ostringstream out;
    ConsoleContext context{engine(), [](int) {}, kStep, out};
    Console::execute(context, line);
  }
  Transform& soldier() { return Console::resolve(engine(), "level/waves0/soldier").transform(); }
};

void expectNear(const glm::vec3& actual, const glm::vec3& expected, const char* what) {
  EXPECT_NEAR(actual.x, expected.x, 1e-3f) << what;
  EXPECT_NEAR(actual.y, expected.y, 1e-3f) << what;
  EXPECT_NEAR(actual.z, expected.z, 1e-3f) << what;
}

// Local 10 1 2 turns into (2, 1, -10), and adding the level's 400 5 0 gives 402 6 -10. Measured
// from waves0, which sits 3 along the level's x, it would be 402 6 -13. A local yaw adds to the
// level's: 90 + 90 faces -z, and -90 + 90 faces +z.
TEST_F(ConsolePlaceTest, LocalCoordinatesAreTheLevelsOwnWhereverTheFlagStands) {
  struct Case {
    const char* line;
    glm::vec3 world;
    glm::vec3 forward;
  };
  // The level's yaw of 90 turns its +z to the world's +x and its +x to the world's -z.
  const Case cases[] = {
      {"place level/waves0/soldier 10 1 2", {10, 1, 2}, {0, 0, 1}},
      {"place level/waves0/soldier 10 1 2 90", {10, 1, 2}, {1, 0, 0}},
      {"place level/waves0/soldier 10 1 2 --local", {402, 6, -10}, {0, 0, 1}},
      {"place level/waves0/soldier --local 10 1 2 90", {402, 6, -10}, {0, 0, -1}},
      {"place level/waves0/soldier 0 0 0 -90 --local", {400, 5, 0}, {0, 0, 1}},
  };
  for (const Case& c : cases) {
    // A line without a yaw keeps the soldier's rotation, so the turn left by the case before has
    // to be undone first.
    soldier().setRotation(glm::quat(1, 0, 0, 0));
    run(c.line);
    expectNear(soldier().position(), c.world, c.line);
    expectNear(soldier().rotation() * math::kForward, c.forward, c.line);
  }
}

TEST_F(ConsolePlaceTest, TheFlagDoesNotCountAsAnArgument) {
  // Counted as an argument, the flag would make this line look like a full x, y and z.
  EXPECT_THROW(run("place level/waves0/soldier 1 2 --local"), CommandError);
  EXPECT_THROW(run("place level/waves0/soldier 1 2 3 4 5 --local"), CommandError);
}

}  // namespace
}  // namespace sl::testing
