/*
 * Sends lines to the caption service, lets the engine's clock run and reads back what is still on
 * show. A line has to run out, be renewed by a repeat, or give way to newer ones. Both switches
 * start off, so a test turns on what it needs before it sends anything.
 */
#include "platform/fps/CaptionService.h"

#include <gtest/gtest.h>

#include "testing/EngineFixture.h"

namespace sl::testing {
namespace {

class CaptionServiceTest : public EngineTest {
protected:
  CaptionService& captions() { return engine().service<CaptionService>(); }
};

TEST_F(CaptionServiceTest, NothingIsKeptWhileTheSettingsAreOff) {
  captions().subtitle("Soldier", "Contact!", 1.f);
  captions().caption("Gunfire", glm::vec3(1.f));
  EXPECT_FALSE(captions().currentSubtitle());
  EXPECT_TRUE(captions().currentCaptions().empty());
}

// A caption lasts two seconds of game time; a subtitle as long as its clip, but two at least.
TEST_F(CaptionServiceTest, LinesLastTheirTimeAndNoLonger) {
  captions().subtitlesOn = captions().captionsOn = true;
  captions().subtitle("Soldier", "Contact!", 0.5f);
  captions().caption("Gunfire", glm::vec3(1.f));
  seconds(1.9);
  EXPECT_EQ(captions().currentSubtitle(), "Soldier: Contact!");
  EXPECT_EQ(captions().currentCaptions().size(), 1u);
  // The two checks, at 1.9 s and 2.1 s, bracket the two-second life; a clip of 0.5 s would be long
  // gone at the first without the minimum.
  seconds(0.2);
  EXPECT_FALSE(captions().currentSubtitle());
  EXPECT_TRUE(captions().currentCaptions().empty());
  captions().subtitle("Soldier", "Hey! Over there!", 3.f);
  seconds(2.9);
  EXPECT_EQ(captions().currentSubtitle(), "Soldier: Hey! Over there!");
}

TEST_F(CaptionServiceTest, ARepeatFromTheSamePlaceRenewsItsLineAndTheOldestGoesFirst) {
  captions().captionsOn = true;
  captions().caption("Gunfire", {0.f, 0.f, 10.f});
  seconds(1.5);
  captions().caption("Gunfire", {1.f, 0.f, 11.f});  // the same shooter, a step on
  seconds(1.0);
  ASSERT_EQ(captions().currentCaptions().size(), 1u);
  EXPECT_EQ(captions().currentCaptions()[0].source, glm::vec3(1.f, 0.f, 11.f));
  captions().caption("Gunfire", {30.f, 0.f, 0.f});  // another shooter
  captions().caption("Footsteps", {0.f, 0.f, 3.f});
  captions().caption("Near miss", {0.f, 0.f, 10.f});
  const std::vector<CaptionService::Line> lines = captions().currentCaptions();
  // Four lines have been alive at once here. The renewed one at (1, 0, 11) is the oldest and gives
  // way, so the shooter at x = 30 moves up to index 0.
  ASSERT_EQ(lines.size(), CaptionService::kMostCaptions);
  EXPECT_EQ(lines[0].source, glm::vec3(30.f, 0.f, 0.f));
  EXPECT_EQ(lines[2].text, "Near miss");
}

}  // namespace
}  // namespace sl::testing
