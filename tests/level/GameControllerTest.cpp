/*
 * Plays whole levels frame by frame and checks the controller's wave routine, kill counter, rating
 * panel and end windows. A test calls start with the wave sizes of its levels, then alternates
 * between letting time pass and shooting soldiers, and reads the result from the on-screen texts
 * and objects. Time matters throughout: after start, the counter appears at 0.5 s and the first
 * wave is released at 1.5 s. The enemy and wave counts are static state of GameController, so they
 * can carry over from one level to the next.
 */
#include "level/GameController.h"

#include <gtest/gtest.h>

#include "LevelPlayFixture.h"
#include "ads/AdmobManager.h"
#include "core/GlobalValue.h"
#include "platform/engine/Application.h"
#include "platform/engine/Time.h"
#include "platform/fps/Damageable.h"
#include "platform/fps/GameHooks.h"
#include "platform/fps/PlayerBody.h"
#include "platform/fps/PlayerRelocation.h"
#include "platform/ui/Canvas.h"

namespace sl::testing {
namespace {

constexpr int kHalfSecond = 30;  // frames of 1/60 s

class GameControllerTest : public LevelPlayTest {
protected:
  // Loads the levels and runs the first frame, in which the controller starts the level.
  void start(const std::vector<std::vector<int>>& waveSizes, int level = 0, int markers = 5) {
    // Must be stored before the first frame, in which the controller picks the level to start.
    GlobalValue::SetSelectedLevel(level);
    loadLevels(waveSizes, markers);
    frames(1);
  }
  bool counterShows(const std::string& value) { return text("txtTargetEnemy") == value; }
  // Checks that the banner is active as well, because its text alone does not tell whether the
  // player can see it.
  bool bannerShows(const std::string& value) { return active("txtWave") && text("txtWave") == value; }
};

TEST_F(GameControllerTest, ThreeWavesOfTwoThreeAndOneRunToTheFrame) {
  start({{2, 3, 1}});
  EXPECT_EQ(framesUntil([&] { return counterShows("0/2"); }), kHalfSecond);
  EXPECT_TRUE(active("waveImages0") && active("waveImages1") && active("waveImages2"));
  EXPECT_FALSE(active("txtWave"));
  EXPECT_FALSE(active("levelObj0/waves0/enemies0"));
  // Counts on from the counter's appearance: 30 frames to the counter and 60 more to the banner
  // make the 1.5 s that other tests skip with seconds(1.5).
  EXPECT_EQ(framesUntil([&] { return bannerShows("Wave 1"); }), 2 * kHalfSecond);
  EXPECT_TRUE(active("levelObj0/waves0/enemies0") && active("levelObj0/waves0/enemies1"));

  shoot(0, 0, 0);
  EXPECT_EQ(text("txtTargetEnemy"), "1/2");
  shoot(0, 0, 1);
  EXPECT_EQ(text("txtTargetEnemy"), "2/2");
  EXPECT_TRUE(active("waveGlowImages0"));
  EXPECT_FALSE(active("waveGlowImages1"));
  EXPECT_FALSE(active("levelObj0/waves0/enemies0"));
  EXPECT_EQ(framesUntil([&] { return counterShows("0/3"); }), kHalfSecond);
  EXPECT_TRUE(bannerShows("Wave 1"));
  EXPECT_FALSE(active("levelObj0/waves1/enemies0"));
  // With the 30 frames before the counter this makes 210, or 3.5 s from one wave's clearing to the
  // next one's release. The banner keeps the old number in between.
  EXPECT_EQ(framesUntil([&] { return bannerShows("Wave 2"); }), 6 * kHalfSecond);
  EXPECT_TRUE(active("levelObj0/waves1/enemies2"));

  shootWave(0, 1, 3);
  EXPECT_TRUE(active("waveGlowImages1"));
  EXPECT_EQ(framesUntil([&] { return bannerShows("Wave 3"); }), 7 * kHalfSecond);
  shoot(0, 2, 0);
  EXPECT_TRUE(active("waveGlowImages2"));
  // After the last wave there is no further counter or banner, just 150 frames, or 2.5 s, until
  // the level is complete.
  EXPECT_EQ(framesUntil([&] { return log().contains("Level Up"); }), 5 * kHalfSecond);
  EXPECT_TRUE(exists("winMissionComplete"));
  EXPECT_TRUE(bannerShows("Wave 3"));  // the banner is never hidden again
}

TEST_F(GameControllerTest, LevelWithoutWavesCompletesAfterTwoAndAHalfSecondsWithoutBanner) {
  start({{}});
  // The same 150 frames as after a last wave, so an empty level ends as if its waves had just been
  // cleared.
  EXPECT_EQ(framesUntil([&] { return log().contains("Level Up"); }), 5 * kHalfSecond);
  EXPECT_TRUE(exists("winMissionComplete"));
  EXPECT_FALSE(active("txtWave"));
  EXPECT_FALSE(active("waveImages0"));
}

TEST_F(GameControllerTest, StartsTheSelectedLevelAloneAndPlacesThePlayerAtItsStart) {
  start({{1}, {1}, {1}}, 1);
  EXPECT_FALSE(active("levelObj0"));
  EXPECT_TRUE(active("levelObj1"));
  EXPECT_FALSE(active("levelObj2"));
  EXPECT_TRUE(active("player"));
  glm::vec3 position = object("player").transform().position();
  EXPECT_NEAR(position.x, 10.f, 1e-4f);
  EXPECT_NEAR(position.z, 5.f, 1e-4f);
  EXPECT_NEAR(object("player").transform().eulerAngles().y, 90.f, 1e-3f);
  EXPECT_EQ(controller().currentLevel, 1);
}

TEST_F(GameControllerTest, PlacingThePlayerIsReportedToWhoeverFollowsIt) {
  std::vector<glm::vec3> reported;
  gameHooks().relocationReport = [&](PlayerRelocation& moved) { reported.push_back(moved.transform().position()); };
  start({{1}, {1}}, 1);
  // The hook is global and its lambda refers to the local vector, so it has to be removed before
  // the test returns.
  gameHooks().relocationReport = nullptr;
  ASSERT_EQ(reported.size(), 1u);
  EXPECT_NEAR(reported[0].x, 10.f, 1e-4f);
  // In the first frame, when the controller starts the level.
  EXPECT_NEAR(object("player").getComponent<PlayerRelocation>()->movedTime, float(kStep), 1e-6f);
}

TEST_F(GameControllerTest, StartingFrozenRunsTheLevelAtNormalSpeed) {
  Time::setTimeScale(0.f);
  start({{2}});
  EXPECT_FLOAT_EQ(Time::timeScale(), 1.f);
  // The full 90 frames from the start, as in a level entered at normal speed, so the frozen entry
  // costs no time.
  EXPECT_EQ(framesUntil([&] { return bannerShows("Wave 1"); }), 3 * kHalfSecond);
}

TEST_F(GameControllerTest, CountersLeftByAnEarlierLevelAreResetAtStart) {
  // Both accessors return references to the shared counts, so these lines leave them as an
  // unfinished level would.
  GameController::enemyCount() = 4;
  GameController::waveCount() = 2;
  start({{3, 1}});
  EXPECT_EQ(GameController::waveCount(), 0);
  EXPECT_EQ(framesUntil([&] { return counterShows("0/3"); }), kHalfSecond);
}

TEST_F(GameControllerTest, KillCounterIsPlainDecimals) {
  start({{12}});
  seconds(1.5);
  for (int e = 0; e < 10; ++e) shoot(0, 0, e);
  EXPECT_EQ(text("txtTargetEnemy"), "10/12");
}

// The count is shared state any component may write; one that has passed the wave's size must
// not clear it.
TEST_F(GameControllerTest, ACountPastTheWaveSizeNeverClearsTheWave) {
  start({{2, 1}});
  seconds(1.5);
  // Writing the count does not itself clear the wave. The next kill raises it from 2 to 3,
  // stepping past the size of 2 that would have cleared it.
  GameController::enemyCount() = 2;
  shoot(0, 0, 0);
  EXPECT_EQ(text("txtTargetEnemy"), "3/2");
  EXPECT_EQ(GameController::waveCount(), 0);
  EXPECT_FALSE(active("waveGlowImages0"));
  EXPECT_TRUE(active("levelObj0/waves0/enemies1"));
}

// What a soldier's spawn roll does when it takes the soldier out: it tells the controller, and
// the object goes at the end of the frame.
struct RemovalCase {
  const char* name;
  std::vector<int> shot;  // before the removals
  std::vector<int> removed;
  std::vector<int> shotAfter;
  const char* counter;
};

// Each row takes soldiers out of a wave of three, before, between or after kills, and must end
// with that wave cleared.
class SpawnRollRemovalTest : public GameControllerTest, public ::testing::WithParamInterface<RemovalCase> {};

TEST_P(SpawnRollRemovalTest, AWaveCountsOnlyTheSoldiersThatSpawned) {
  const RemovalCase& c = GetParam();
  start({{3, 1}});
  seconds(1.5);
  for (int e : c.shot) shoot(0, 0, e);
  for (int e : c.removed) {
    GameObject& enemy = object("levelObj0/waves0/enemies" + std::to_string(e));
    // Reported before the object is destroyed, while the controller can still find the soldier in
    // its wave. The size drops by one and the kills stay: 2/3 becomes 2/2, which clears the wave
    // without another shot.
    controller().OnEnemyRemoved(enemy);
    engine().destroy(&enemy);
  }
  frames(1);
  for (int e : c.shotAfter) shoot(0, 0, e);
  EXPECT_EQ(text("txtTargetEnemy"), c.counter);
  EXPECT_TRUE(active("waveGlowImages0"));
  EXPECT_EQ(GameController::waveCount(), 1);
  // An upper bound, because rows without later shots clear the wave before the frame run above and
  // so have 29 frames left, while the others have 30.
  EXPECT_LE(framesUntil([&] { return text("txtTargetEnemy") == "0/1"; }), kHalfSecond);  // the next wave comes
}

INSTANTIATE_TEST_SUITE_P(Rolls, SpawnRollRemovalTest,
                         ::testing::Values(RemovalCase{"OneOfThree", {}, {1}, {0, 2}, "2/2"},
                                           RemovalCase{"TheLastAfterTheOthersDied", {0, 1}, {2}, {}, "2/2"},
                                           RemovalCase{"AllThree", {}, {0, 1, 2}, {}, "0/0"}),
                         [](const auto& row) { return std::string(row.param.name); });

TEST_F(GameControllerTest, ASoldierOutsideTheCurrentWaveLeavesItsCountAlone) {
  start({{2, 1}});
  seconds(1.5);
  controller().OnEnemyRemoved(object("levelObj0/waves1/enemies0"));
  EXPECT_EQ(text("txtTargetEnemy"), "0/2");
  // If the removal had wrongly lowered the current wave's size to 1, this first kill would already
  // light the marker.
  shoot(0, 0, 0);
  EXPECT_FALSE(active("waveGlowImages0"));
  shoot(0, 0, 1);
  EXPECT_TRUE(active("waveGlowImages0"));
}

TEST_F(GameControllerTest, ASecondShotOnABodyIsNotCountedAgain) {
  start({{2}});
  seconds(1.5);
  shoot(0, 0, 0);
  shoot(0, 0, 0);
  EXPECT_EQ(text("txtTargetEnemy"), "1/2");
  EXPECT_FALSE(active("waveGlowImages0"));
}

TEST_F(GameControllerTest, PauseFreezesTheWaveRoutineAndResumeContinuesIt) {
  start({{2}});
  seconds(1.0);  // half a second before the banner
  click("btnPause");
  frames(1);
  EXPECT_FLOAT_EQ(Time::timeScale(), 0.f);
  // These frames run with a time scale of 0, so the half second still owed to the banner is not
  // used up.
  seconds(10.0);
  EXPECT_FALSE(active("txtWave"));
  click("winPause/btnResume");
  EXPECT_FLOAT_EQ(Time::timeScale(), 1.f);
  // The frame in which the window appeared still ran at full speed.
  EXPECT_EQ(framesUntil([&] { return bannerShows("Wave 1"); }), kHalfSecond - 1);
  EXPECT_FALSE(exists("winPause"));
}

struct RatingCase {
  const char* name;
  // Counted from 0, so the second, fifth and eighth levels are 1, 4 and 7, those with a remainder
  // of 1 when divided by 3.
  int level;
  int gameRated;
  bool panel;  // the rating panel instead of the mission-complete window
};

class RatingPromptTest : public GameControllerTest, public ::testing::WithParamInterface<RatingCase> {};

TEST_P(RatingPromptTest, OpensAfterEveryThirdLevelFromTheSecondUntilRated) {
  const RatingCase& c = GetParam();
  GlobalValue::SetGameRated(c.gameRated);
  // Levels without waves complete 2.5 s after their start, which brings each row to the prompt
  // without any shooting.
  std::vector<std::vector<int>> levels(10, std::vector<int>{});
  start(levels, c.level);
  seconds(2.5);
  EXPECT_TRUE(log().contains("Level Up"));
  EXPECT_EQ(active("winRateUs"), c.panel);
  EXPECT_EQ(active("winControls"), !c.panel);
  EXPECT_EQ(exists("winMissionComplete"), !c.panel);
}

INSTANTIATE_TEST_SUITE_P(Levels, RatingPromptTest,
                         ::testing::Values(RatingCase{"FirstLevel", 0, 0, false}, RatingCase{"SecondLevel", 1, 0, true},
                                           RatingCase{"ThirdLevel", 2, 0, false}, RatingCase{"FifthLevel", 4, 0, true},
                                           RatingCase{"EighthLevel", 7, 0, true},
                                           RatingCase{"SecondLevelRated", 1, 1, false},
                                           RatingCase{"FifthLevelRatedOtherValue", 4, 2, true}),
                         [](const auto& row) { return std::string(row.param.name); });

struct RatingChoice {
  const char* name;
  int stars;          // 0: no star chosen
  const char* press;  // SubmitRating, RateYes or RateNo
  // The value stored afterwards. Submitting stars stores 1 whatever their number, while Yes and No
  // leave it at 0.
  int gameRated;
  // Submitting opens the store from four stars up, so three are stored without it; Yes opens it
  // with no star chosen.
  bool storePage;
};

class RatingPanelTest : public GameControllerTest, public ::testing::WithParamInterface<RatingChoice> {};

TEST_P(RatingPanelTest, ButtonsStoreOpenTheStoreAndContinue) {
  const RatingChoice& c = GetParam();
  Application::setPackageIdentifier("com.example.sightline");
  std::vector<std::vector<int>> levels(2, std::vector<int>{});
  start(levels, 1);
  seconds(2.5);
  ASSERT_TRUE(active("winRateUs"));
  if (c.stars) controller().RateStarClick(c.stars);
  // Held as a std::string so that == compares the text; two const char pointers would be compared
  // by address.
  std::string press = c.press;
  if (press == "SubmitRating") controller().SubmitRating();
  else if (press == "RateYes") controller().RateYes();
  else controller().RateNo();

  EXPECT_EQ(GlobalValue::GameRated(), c.gameRated);
  EXPECT_TRUE(exists("winMissionComplete"));
  std::vector<std::string> expectedUrls;
  if (c.storePage) expectedUrls.push_back("market://details?id=com.example.sightline");
  // Compares the whole list, so a page opened twice fails as surely as one opened for the wrong
  // choice.
  EXPECT_EQ(Application::openedUrls(), expectedUrls);
  EXPECT_TRUE(active("winRateUs"));  // nothing hides the panel; the window opens over it
}

INSTANTIATE_TEST_SUITE_P(Choices, RatingPanelTest,
                         ::testing::Values(RatingChoice{"ThreeStarsSubmitted", 3, "SubmitRating", 1, false},
                                           RatingChoice{"FourStarsSubmitted", 4, "SubmitRating", 1, true},
                                           RatingChoice{"FiveStarsSubmitted", 5, "SubmitRating", 1, true},
                                           RatingChoice{"Yes", 0, "RateYes", 0, true},
                                           RatingChoice{"No", 0, "RateNo", 0, false}),
                         [](const auto& row) { return std::string(row.param.name); });

TEST_F(GameControllerTest, YesRecordsTheAnalyticsEventThroughTheAdManager) {
  start({{}, {}}, 1);
  seconds(2.5);
  // Created after the level has ended and with no frame before the press, so RateYes has to find
  // the manager at that moment.
  GameObject::create("AdmobManager")->addComponent<AdmobManager>();
  controller().RateYes();
  EXPECT_TRUE(log().contains("Logging firebase Event: Rate_Yes_button_GamePlayScreen"));
}

TEST_F(GameControllerTest, ChoosingFewerStarsLeavesTheEarlierOnesLit) {
  start({{}, {}}, 1);
  seconds(2.5);
  controller().RateStarClick(4);
  controller().RateStarClick(2);
  EXPECT_EQ(controller().starCount, 2);
  // Stars 0 to 3 stay lit from the first choice of four although starCount has dropped to 2, so
  // the count, not the lit stars, holds the current choice.
  for (int i = 0; i < 5; ++i) EXPECT_EQ(active("stars" + std::to_string(i)), i < 4) << i;
  EXPECT_FALSE(active("hand"));
  EXPECT_TRUE(active("btnSubmit"));
}

TEST_F(GameControllerTest, OneRaiseOfTheLatchOpensOneWindow) {
  start({{}, {}}, 1);
  seconds(2.5);
  controller().RateNo();
  controller().RateNo();
  controller().MissionSuccess();
  frames(1);
  int windows = 0;
  for (GameObject* root : engine().roots())
    if (root->name() == "winMissionComplete" && !root->destroyPending()) ++windows;
  EXPECT_EQ(windows, 1);
}

// A soldier's shot can kill the player while the rating panel waits: the failure takes the
// latch, so a rating button afterwards must not pay out the completed mission as well.
TEST_F(GameControllerTest, PlayerKilledBehindTheRatingPanelLeavesItNothingToOpen) {
  GlobalValue::SetTotalCoins(40);
  start({{}, {}}, 1);
  seconds(2.5);
  ASSERT_TRUE(active("winRateUs"));
  object("player").getComponent<PlayerBody>()->applyDamage({.damage = 150.f});
  controller().RateNo();
  frames(1);
  EXPECT_FALSE(exists("winMissionComplete"));
  EXPECT_EQ(GlobalValue::TotalCoins(), 40);
  // The failure window comes 180 frames, or 3 s, after the death, and one of them has already run
  // above.
  EXPECT_EQ(framesUntil([&] { return exists("winMissionFail"); }), 180 - 1);
}

TEST_F(GameControllerTest, SelectedLevelWithoutRecordIsRefusedWithOneWarning) {
  // Two level records exist, so 7 is out of range; no other level may start in its place.
  start({{2}, {2}}, 7);
  seconds(5.0);
  EXPECT_EQ(warningsContaining("\"SelectedLevel\" 7 has no level record"), 1);
  EXPECT_FALSE(active("levelObj0"));
  EXPECT_FALSE(active("levelObj1"));
  EXPECT_FALSE(log().contains("Level Up"));
  click("btnPause");  // the way out still works
  EXPECT_TRUE(exists("winPause"));
}

TEST_F(GameControllerTest, DeathWithNoCurrentWaveIsNotCounted) {
  start({{1}});
  seconds(1.5);
  shoot(0, 0, 0);
  // The one wave was cleared by the shot above and no other follows, so this death belongs to no
  // wave. It must change neither the counts nor the 150 frames to completion.
  controller().OnEnemyDie();
  EXPECT_EQ(warningsContaining("no wave is current"), 1);
  EXPECT_EQ(text("txtTargetEnemy"), "1/1");
  EXPECT_EQ(GameController::waveCount(), 1);
  EXPECT_EQ(framesUntil([&] { return log().contains("Level Up"); }), 5 * kHalfSecond);
}

TEST_F(GameControllerTest, ShortMarkerArraysWarnOnceAndTheLevelStillPlaysThrough) {
  // Three waves with just two markers. The warning comes at the start, and lighting the third
  // wave's marker later must not repeat it.
  start({{1, 1, 1}}, 0, 2);
  EXPECT_EQ(warningsContaining("wave markers"), 1);
  for (int wave = 0; wave < 3; ++wave) {
    // The first wave is released 1.5 s after the start, each later one 3.5 s after the clearing
    // before it.
    seconds(wave == 0 ? 1.5 : 3.5);
    shoot(0, wave, 0);
  }
  EXPECT_TRUE(active("waveGlowImages1"));
  seconds(2.5);
  EXPECT_TRUE(exists("winMissionComplete"));
  EXPECT_EQ(warningsContaining("wave markers"), 1);
}

TEST_F(GameControllerTest, WaveWithoutEnemiesCountsAsClearedInsteadOfStalling) {
  start({{1, 0, 1}});
  seconds(1.5);
  shoot(0, 0, 0);
  // Brings the empty second wave to its release, where it is cleared at once; the third then
  // follows after the usual 3.5 s.
  seconds(3.5);
  EXPECT_EQ(warningsContaining("lists no enemies"), 1);
  EXPECT_TRUE(active("waveGlowImages1"));
  EXPECT_EQ(framesUntil([&] { return bannerShows("Wave 3"); }), 7 * kHalfSecond);
}

TEST_F(GameControllerTest, ControlsAndCamerasSwitch) {
  start({{1}});
  // The argument is the wanted state of the controls, in spite of the method's name: false hides
  // them and true shows them.
  controller().DisableControls(false);
  EXPECT_FALSE(object("winMain").getComponent<Canvas>()->enabled());
  EXPECT_FALSE(active("winControls"));
  controller().DisableControls(true);
  EXPECT_TRUE(object("winMain").getComponent<Canvas>()->enabled());
  EXPECT_TRUE(active("winControls"));
  // Here true does switch the main camera off and hands over to lerpCam; false swaps them back.
  controller().DisableCameras(true);
  EXPECT_TRUE(active("lerpCam"));
  EXPECT_FALSE(active("mainCam"));
  controller().DisableCameras(false);
  EXPECT_FALSE(active("lerpCam"));
  EXPECT_TRUE(active("mainCam"));
}

}  // namespace
}  // namespace sl::testing
