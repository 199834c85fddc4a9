/*
 * Switches the AI debug drawing on and off through console commands and checks the lines, labels
 * and printed text that result. Commands go through Console::execute as typed text, and the
 * drawing is then read back from the DebugDraw service after a further frame.
 */
#include <gtest/gtest.h>

#include <sstream>

#include "NpcFixture.h"
#include "platform/engine/Console.h"
#include "platform/engine/DebugDraw.h"

namespace sl::testing {
namespace {

class AIDebugViewTest : public NpcTest {
protected:
  // Gives the command its own stream and returns what it wrote. The lambda lets a command step
  // frames through this fixture.
  std::string console(const std::string& line) {
    std::ostringstream out;
    ConsoleContext context{engine(), [this](int n) { frames(n); }, kStep, out};
    Console::execute(context, line);
    return out.str();
  }
  // Colours are compared exactly, so the values in the tests must equal the drawn ones to the last
  // bit.
  int linesOf(const glm::vec4& color) {
    int n = 0;
    for (const DebugDraw::Line& line : engine().service<DebugDraw>().allLines()) n += line.color == color;
    return n;
  }
};

TEST_F(AIDebugViewTest, ShowsTheSightRayRangesAndStateOfEverySoldierOnlyWhileOn) {
  // The seer has the player in view; the blind one's nearest enemy stands behind a wall.
  loadLevel(soldier("Seer", "[0, 0, 0]", R"("factionNum": 2)") + "," +
                soldier("Blind", "[20, 0, 0]", R"("factionNum": 3)") + "," +
                soldier("Dummy", "[20, 0, 8]", R"("factionNum": 1)") + R"(,
    {"name": "Wall", "position": [20, 1.5, 4], "components": [{"type": "BoxCollider", "size": [4, 3, 0.5]}]})",
            "[0, 0, 8]");
  seconds(2.0);
  // Confirms both targets first, because the rays checked below depend on them.
  ASSERT_EQ(ai("Blind").target.get(), &object("Dummy"));
  ASSERT_EQ(ai("Seer").target.get(), &object("player"));

  console("debug-ai true");
  frames(1);
  const DebugDraw& debug = engine().service<DebugDraw>();
  EXPECT_GE(linesOf({0.2f, 1.f, 0.2f, 1.f}), 1);  // the seer's ray, green
  // The wall is centred at z = 4 and 0.5 thick, so its near face is at 4 - 0.25 = 3.75, where the
  // blocked ray must stop.
  bool redToTheWall = false;
  for (const DebugDraw::Line& line : debug.allLines())
    redToTheWall =
        redToTheWall || (line.color == glm::vec4(1.f, 0.2f, 0.2f, 1.f) && std::abs(line.to.z - 3.75f) < 0.01f);
  EXPECT_TRUE(redToTheWall);
  EXPECT_EQ(linesOf({1.f, 0.5f, 0.1f, 0.9f}), 3 * 48);  // a shooting ring each
  ASSERT_EQ(debug.allLabels().size(), 3u);

  console("debug-ai false");
  frames(1);
  EXPECT_TRUE(debug.allLines().empty());
}

TEST_F(AIDebugViewTest, PrintShowsASoldiersStateAndTarget) {
  loadLevel(soldier("Soldier", "[0, 0, 0]"));
  seconds(0.5);
  const std::string printed = console("print Soldier");
  // Matches one unbroken stretch of text, so the order and spacing of the printed fields count
  // too.
  EXPECT_NE(printed.find("state=Watching target=none targetVisible=false heardPlayer=false timeout=0"),
            std::string::npos)
      << printed;
}

}  // namespace
}  // namespace sl::testing
