/*
 * Plays levels with LevelRuns keeping their recordings in a folder, then checks what that folder
 * holds. One test leaves the menus for a level, returns, and plays the kept file back in a second
 * engine; the other plays more short runs than are kept and compares the list with the newest
 * files. The fixture's store must be open before an engine is stepped, and a run's file is read
 * only after the scene has changed back to the menu.
 */
#include <gtest/gtest.h>

#include <sstream>

#include "app/GameRuntime.h"
#include "app/LevelRuns.h"
#include "app/ReplayFile.h"
#include "app/ReplaySession.h"
#include "app/TempRoot.h"
#include "core/GlobalValue.h"
#include "platform/engine/Engine.h"
#include "player/Bot.h"

namespace sl {
namespace {

constexpr double kStep = 1.0 / 60.0;

class LevelRunsTest : public ::testing::Test {
protected:
  // Members are built before this body runs, data_ ahead of runtime_, and destroyed in reverse, so
  // the folder object outlives the runtime whose store lies in it.
  LevelRunsTest() { runtime_.openStore(data_.path()); }

  void steps(Engine& engine, int count) {
    for (int i = 0; i < count; ++i) engine.step(kStep);
  }
  // Runs until the scene `name` is the active one.
  void until(Engine& engine, const std::string& name) {
    // The limit of 600 steps, ten seconds of game time, turns a scene that never arrives into a
    // failure instead of a hang.
    for (int i = 0; i < 600 && engine.scenes().activeSceneName() != name; ++i) engine.step(kStep);
    ASSERT_EQ(engine.scenes().activeSceneName(), name);
  }

  TempRoot data_{"sightline-level-runs-test"};
  GameRuntime runtime_{{std::nullopt, 5}};
  std::filesystem::path folder_ = data_.path() / "replays";
};

TEST_F(LevelRunsTest, ARunBegunAfterTheMenusPlaysBackFromItsOwnReplay) {
  std::filesystem::path kept;
  {
    Engine engine;
    engine.service<LevelRuns>().keepIn(folder_, kStep);
    engine.service<Bot>().setActive(true);  // as --bot does
    // Menus first: their clock, their draws and their surviving managers come before the level.
    engine.scenes().load("MainMenu");
    // 90 steps of 1/60 s put the clock at about 1.5 s, which the check for a recorded time above
    // 1.0 relies on.
    steps(engine, 90);
    GlobalValue::SetSelectedLevel(3);
    engine.scenes().load("Loading");
    until(engine, "GamePlay");
    steps(engine, 20 * 60);
    engine.scenes().load("MainMenu");
    steps(engine, 2);
    ASSERT_TRUE(engine.service<LevelRuns>().lastRun());
    kept = *engine.service<LevelRuns>().lastRun();
  }
  ASSERT_EQ(LevelRuns::kept(folder_), std::vector<std::filesystem::path>{kept});
  const ReplayFile run = ReplayFile::load(kept);
  EXPECT_GT(run.steps, 20u * 60u);
  EXPECT_GT(run.header.settings["clock"]["time"].get<double>(), 1.0) << "it began where the menus left the clock";

  // Playback gets an empty store and the recorded seed, so whatever else the run depended on has
  // to come from its header.
  TempRoot fresh("sightline-level-runs-test");
  GameRuntime runtime({std::nullopt, run.header.seed});
  ASSERT_TRUE(runtime.openStore(fresh.path()));
  Engine engine;
  std::ostringstream out;
  EXPECT_EQ(ReplaySession::playHeadless(engine, run, out), std::nullopt);
}

TEST_F(LevelRunsTest, OnlyTheNewestTenRunsAreKept) {
  Engine engine;
  engine.service<LevelRuns>().keepIn(folder_, kStep);
  std::vector<std::filesystem::path> written;
  for (std::size_t run = 0; run < LevelRuns::kKept + 2; ++run) {
    engine.scenes().load("GamePlay");
    steps(engine, 2);
    engine.scenes().load("MainMenu");
    steps(engine, 1);
    written.push_back(engine.service<LevelRuns>().lastRun().value());
  }
  const std::vector<std::filesystem::path> kept = LevelRuns::kept(folder_);
  // The list comes oldest first: with ten kept, twelve are written and written[2] to written[11]
  // must remain.
  EXPECT_EQ(kept, std::vector<std::filesystem::path>(written.end() - LevelRuns::kKept, written.end()));
}

}  // namespace
}  // namespace sl
