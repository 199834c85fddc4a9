#include <gtest/gtest.h>

#include "NpcFixture.h"
#include "npc/AIProbe.h"
#include "platform/fps/CaptionService.h"

namespace sl::testing {
namespace {

class AICaptionsTest : public NpcTest {};

// A walking soldier's steps are captioned while it is hostile and within footstepCaptionRange of
// the player (12 by default), and from where it stands.
TEST_F(AICaptionsTest, FootstepsNearThePlayerAreCaptionedForHostileSoldiersOnly) {
  const struct {
    const char* player;
    int faction;
    bool captioned;
  } cases[] = {
      {"[0, 0, 11.9]", 2, true},
      {"[0, 0, 12.1]", 2, false},
      {"[0, 0, 6]", 1, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.player) + " faction " + std::to_string(c.faction));
    loadLevel(soldier("Soldier", "[0, 0, 0]", R"("factionNum": )" + std::to_string(c.faction)), c.player);
    seconds(0.5);
    AI& walker = ai("Soldier");
    walker.stopAllRoutines();
    walker.footsteps.footSteps = {clip("Step")};
    AIProbe(walker).stepInterval() = 0.25f;
    CaptionService& captions = engine().service<CaptionService>();
    captions.clear();
    captions.captionsOn = true;
    walker.startSpawn();  // restarts the step routine
    seconds(1.0);
    const std::vector<CaptionService::Line> lines = captions.currentCaptions();
    if (!c.captioned) {
      EXPECT_TRUE(lines.empty());
      continue;
    }
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0].text, "Footsteps");
    EXPECT_EQ(lines[0].source, walker.transform().position());
  }
}

}  // namespace
}  // namespace sl::testing
