/*
 * Plays levels to their end and checks the windows that follow: mission complete, mission failed
 * and pause. Helpers bring a level to the wanted point, then tests click the window's buttons and
 * check the active scene, the selected level, the coins and the time scale. Results live in two
 * places, the preference store and the LevelManager asset in memory, and the completion tests look
 * at both. A scene change shows up after one more frame, which sceneAfterFrame supplies.
 */
#include <climits>

#include <gtest/gtest.h>

#include "LevelPlayFixture.h"
#include "core/GlobalValue.h"
#include "level/LevelManager.h"
#include "level/MissionSuccess.h"
#include "platform/engine/Application.h"
#include "platform/engine/Content.h"
#include "platform/engine/Time.h"
#include "platform/fps/PlayerBody.h"
#include "platform/math/Slot.h"
#include "platform/store/Prefs.h"

namespace sl::testing {
namespace {

// Ten levels without waves, so each completes 2.5 s after it starts; the list pays 100 + 10 × index.
class ResultWindowsTest : public LevelPlayTest {
protected:
  // Anything the outcome depends on, such as the coin balance or an earlier completion, has to be
  // set before this call, as the window has already paid when it returns.
  void completeLevel(int level) {
    GlobalValue::SetGameRated(1);  // no rating prompt in the way
    GlobalValue::SetSelectedLevel(level);
    // Ten empty wave lists, one for each level of the list asset. Without waves there is nothing
    // to fight and the level ends by itself.
    loadLevels(std::vector<std::vector<int>>(10));
    seconds(2.5 + kStep);
    frames(1);  // the window's first frame
    ASSERT_TRUE(exists("winMissionComplete"));
  }
  // Works while the time scale is 0 as well: frames still run when game time stands still.
  std::string sceneAfterFrame() {
    frames(1);
    return engine().scenes().activeSceneName();
  }
};

// Coin amounts are text because they are compared with the window's labels.
struct CompletionCase {
  const char* name;
  int level;
  bool completedBefore;
  const char* levelCoins;
  const char* totalCoins;  // from a balance of 50
  int nextUnlock;          // the unlock record of the level after, once the window is open
  const char* nextScene;
  int selectedAfterNext;
};

class MissionCompleteTest : public ResultWindowsTest, public ::testing::WithParamInterface<CompletionCase> {};

TEST_P(MissionCompleteTest, PaysRecordsUnlocksAndLeadsOn) {
  const CompletionCase& c = GetParam();
  GlobalValue::SetTotalCoins(50);
  // Marks the level as completed earlier, so the window should pay the replay reward: 50 + 10 =
  // 60.
  if (c.completedBefore) Prefs::setInt(GlobalValue::LevelCompletedKey(c.level), 1);
  completeLevel(c.level);

  EXPECT_EQ(text("winMissionComplete/txtLevelCoins"), c.levelCoins);
  EXPECT_EQ(text("winMissionComplete/txtTotalCoins"), c.totalCoins);
  // The label could be right while the stored balance is not, so both are compared with the same
  // number.
  EXPECT_EQ(std::to_string(GlobalValue::TotalCoins()), c.totalCoins);
  EXPECT_EQ(Prefs::getInt(GlobalValue::LevelCompletedKey(c.level)), 1);
  EXPECT_EQ(Prefs::getInt(GlobalValue::LevelKey(c.level + 1)), c.nextUnlock);
  auto* window = object("winMissionComplete").getComponent<MissionSuccess>();
  // The window's list in memory must agree with the records just checked in the store.
  EXPECT_TRUE(window->levelManager->levels[slot(c.level)].completed);
  // The list ends at index 9, so after the last level there is no next entry to look at.
  if (c.level + 1 < 10) {
    EXPECT_TRUE(window->levelManager->levels[slot(c.level + 1)].unlock);
  }
  EXPECT_FLOAT_EQ(Time::timeScale(), 0.f);

  click("winMissionComplete/btnNextLevel");
  EXPECT_EQ(sceneAfterFrame(), c.nextScene);
  EXPECT_EQ(GlobalValue::SelectedLevel(), c.selectedAfterNext);
  EXPECT_FLOAT_EQ(Time::timeScale(), 0.f);  // the next screen starts frozen and must cope
}

// Traced for MiddleLevel: index 3 pays 100 + 30 = 130, which makes 180 with the balance of 50, and
// Next selects level 4. LastLevel has nothing to unlock, so Next goes to the main menu and the
// selection stays at 9.
INSTANTIATE_TEST_SUITE_P(Levels, MissionCompleteTest,
                         ::testing::Values(CompletionCase{"FirstCompletion", 0, false, "100", "150", 1, "Loading", 1},
                                           CompletionCase{"Replay", 0, true, "10", "60", 1, "Loading", 1},
                                           CompletionCase{"MiddleLevel", 3, false, "130", "180", 1, "Loading", 4},
                                           CompletionCase{"LevelBeforeTheLast", 8, false, "180", "230", 1, "Loading",
                                                          9},
                                           CompletionCase{"LastLevel", 9, false, "190", "240", 0, "MainMenu", 9}),
                         [](const auto& row) { return std::string(row.param.name); });

TEST_F(ResultWindowsTest, ARewardOnABalanceNearTheLargestIntStopsThere) {
  // Adding the reward of 100 would pass the largest int by 70, so the balance must stop there and
  // not wrap round to a negative number.
  GlobalValue::SetTotalCoins(INT_MAX - 30);
  completeLevel(0);
  EXPECT_EQ(text("winMissionComplete/txtTotalCoins"), "2147483647");
  EXPECT_EQ(GlobalValue::TotalCoins(), INT_MAX);
}

// Whatever the level list says it pays, clearing a level never lowers the coins: a reward of 0
// pays nothing, the largest int stops at the largest int, and a negative one is refused.
TEST_F(ResultWindowsTest, ClearingALevelNeverLowersTheCoins) {
  struct Case {
    int reward;
    const char* levelCoins;
    const char* totalCoins;
    int warnings;
  };
  const Case cases[] = {{0, "0", "500", 0}, {INT_MAX, "2147483647", "2147483647", 0}, {-500, "0", "500", 1}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.reward);
    // The previous pass completed this level. Without clearing the record, later passes would pay
    // the replay reward and never read `reward`.
    Prefs::setInt(GlobalValue::LevelCompletedKey(0), 0);
    GlobalValue::SetTotalCoins(500);
    // Changes the cached asset itself. loadLevels does not clear the caches, so the window opened
    // later gets this same object with the changed reward.
    std::static_pointer_cast<LevelManager>(Content::asset("Levels"))->levels[0].levelReward = c.reward;
    // Makes the warning count below belong to this case alone.
    log().clear();
    completeLevel(0);
    EXPECT_EQ(text("winMissionComplete/txtLevelCoins"), c.levelCoins);
    EXPECT_EQ(text("winMissionComplete/txtTotalCoins"), c.totalCoins);
    EXPECT_EQ(std::to_string(GlobalValue::TotalCoins()), c.totalCoins);
    EXPECT_EQ(warningsContaining("coins is refused"), c.warnings);
  }
}

TEST_F(ResultWindowsTest, RateUsOpensTheStorePageAndKeepsTheWindow) {
  // The store address is built from this identifier, so it is set before the click.
  Application::setPackageIdentifier("com.example.sightline");
  completeLevel(0);
  click("winMissionComplete/btnRateUs");
  frames(1);
  EXPECT_EQ(Application::openedUrls(), std::vector<std::string>{"market://details?id=com.example.sightline"});
  EXPECT_TRUE(exists("winMissionComplete"));
  EXPECT_EQ(GlobalValue::GameRated(), 1);  // as set before; the window stores nothing
  EXPECT_EQ(engine().scenes().activeSceneName(), "GamePlay");
}

TEST_F(ResultWindowsTest, HomeFromTheCompleteWindowGoesToTheMainMenu) {
  completeLevel(2);
  click("winMissionComplete/btnHome");
  EXPECT_EQ(sceneAfterFrame(), "MainMenu");
  // Going home does not move the selection on to the next level, as Next does.
  EXPECT_EQ(GlobalValue::SelectedLevel(), 2);
}

TEST_F(ResultWindowsTest, LevelMissingFromTheLevelListPaysNothingWithAWarning) {
  GlobalValue::SetGameRated(1);
  GlobalValue::SetTotalCoins(40);
  // The scene has 13 levels but the list has ten, so index 12 can be played and has no reward or
  // record in the list.
  GlobalValue::SetSelectedLevel(12);
  loadLevels(std::vector<std::vector<int>>(13));
  seconds(2.5 + 2 * kStep);
  ASSERT_TRUE(exists("winMissionComplete"));
  // Exactly one warning: a missing level must not be reported again on each frame.
  EXPECT_EQ(warningsContaining("\"SelectedLevel\" 12 is not in the level list"), 1);
  EXPECT_EQ(text("winMissionComplete/txtLevelCoins"), "0");
  EXPECT_EQ(GlobalValue::TotalCoins(), 40);
  click("winMissionComplete/btnNextLevel");
  EXPECT_EQ(sceneAfterFrame(), "MainMenu");
}

class PlayerDeathTest : public ResultWindowsTest {
protected:
  // Four levels of two soldiers keep the mission from completing by itself. The 150 damage is more
  // than the player's 100 starting hit points, so the player dies at once.
  void dieInLevel(int level) {
    GlobalValue::SetSelectedLevel(level);
    loadLevels({{2}, {2}, {2}, {2}});
    seconds(1.5);
    object("player").getComponent<PlayerBody>()->applyDamage({.damage = 150.f});
  }
};

TEST_F(PlayerDeathTest, LogsAtOnceAndOpensTheFailedWindowThreeSecondsLater) {
  GlobalValue::SetTotalCoins(75);
  dieInLevel(3);
  EXPECT_TRUE(log().contains("Mission Failed"));
  EXPECT_TRUE(exists("Death Fade"));
  // 180 frames are the 3 s delay, counted from the frame of the death.
  EXPECT_EQ(framesUntil([&] { return exists("winMissionFail"); }), 180);
  frames(1);
  // A failed level pays nothing, so the total stays at the 75 set before.
  EXPECT_EQ(text("winMissionFail/txtLevelCoins"), "0");
  EXPECT_EQ(text("winMissionFail/txtTotalCoins"), "75");
  EXPECT_EQ(GlobalValue::TotalCoins(), 75);
  EXPECT_FLOAT_EQ(Time::timeScale(), 0.f);

  click("winMissionFail/btnRestart");
  EXPECT_EQ(sceneAfterFrame(), "Loading");
  EXPECT_EQ(GlobalValue::SelectedLevel(), 3);
}

TEST_F(PlayerDeathTest, HomeFromTheFailedWindowGoesToTheMainMenu) {
  dieInLevel(0);
  seconds(3.0 + kStep);
  click("winMissionFail/btnHome");
  EXPECT_EQ(sceneAfterFrame(), "MainMenu");
}

TEST_F(PlayerDeathTest, FailureDelayEndsWithThePlayersObject) {
  dieInLevel(0);
  // The wait for the window belongs to the player's object, so switching that off ends it. Five
  // seconds is well past the delay.
  object("player").setActive(false);
  seconds(5.0);
  EXPECT_FALSE(exists("winMissionFail"));
}

TEST_F(PlayerDeathTest, WindowOfAFrozenGameNeverOpens) {
  dieInLevel(0);
  // The delay counts game time: it stands still while the pause window freezes the game and goes
  // on after Resume.
  click("btnPause");
  seconds(5.0);
  EXPECT_FALSE(exists("winMissionFail"));
  click("winPause/btnResume");
  // One step of the delay has already been used by this point, so 179 frames remain.
  EXPECT_EQ(framesUntil([&] { return exists("winMissionFail"); }), 180 - 1);
}

class PauseWindowTest : public ResultWindowsTest {
protected:
  // Each level has a soldier left, so it is still being played when paused. The button takes
  // effect at once, and the extra frame lets the window run before a test clicks in it.
  void pauseLevel(int level) {
    GlobalValue::SetSelectedLevel(level);
    loadLevels({{1}, {1}, {1}});
    frames(1);
    click("btnPause");
    frames(1);
    ASSERT_TRUE(exists("winPause"));
  }
};

TEST_F(PauseWindowTest, RestartReloadsTheSameLevelThroughLoading) {
  pauseLevel(2);
  EXPECT_FLOAT_EQ(Time::timeScale(), 0.f);
  click("winPause/btnRestart");
  EXPECT_EQ(sceneAfterFrame(), "Loading");
  EXPECT_EQ(GlobalValue::SelectedLevel(), 2);
  // Restart does not unfreeze the game; the next scene is entered with time still stopped.
  EXPECT_FLOAT_EQ(Time::timeScale(), 0.f);
}

TEST_F(PauseWindowTest, HomeGoesToTheMainMenu) {
  pauseLevel(1);
  click("winPause/btnHome");
  EXPECT_EQ(sceneAfterFrame(), "MainMenu");
}

TEST_F(PauseWindowTest, ResumeUnfreezesAndClosesTheWindow) {
  pauseLevel(0);
  click("winPause/btnResume");
  // Time runs again within the click itself, while the window needs another frame to disappear.
  EXPECT_FLOAT_EQ(Time::timeScale(), 1.f);
  frames(1);
  EXPECT_FALSE(exists("winPause"));
}

}  // namespace
}  // namespace sl::testing
