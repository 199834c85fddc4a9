/*
 * Checks level records from three sources: lists built in memory for Reset, JSON text loaded as a
 * LevelManager asset, and the asset found in the default content directory. The middle group
 * points the process-wide content directory at a temporary folder and puts it back afterwards,
 * which the last test depends on because it loads from whatever directory is current.
 */
#include "level/LevelManager.h"

#include <gtest/gtest.h>

#include "platform/engine/Content.h"
#include "platform/engine/ContentError.h"
#include "testing/EngineFixture.h"

namespace sl::testing {
namespace {

// The last two numbers are the first-completion reward and the replay reward, in that order.
LevelManager::Levels level(const std::string& name, bool unlock, bool completed, int star, int reward, int replay) {
  LevelManager::Levels l;
  l.name = name;
  l.unlock = unlock;
  l.completed = completed;
  l.star = star;
  l.levelReward = reward;
  l.levelRestartReward = replay;
  return l;
}

TEST(LevelManagerTest, ResetLeavesOnlyTheFirstLevelUnlockedAndKeepsRewards) {
  LevelManager list;
  // Starts as the reverse of the expected result, with A locked and B and C unlocked, so Reset has
  // to set one flag and clear two.
  list.levels = {level("A", false, true, 3, 100, 10), level("B", true, true, 2, 150, 15),
                 level("C", true, false, 1, 200, 20)};
  list.Reset();
  const int rewards[][2] = {{100, 10}, {150, 15}, {200, 20}};
  for (size_t i = 0; i < list.levels.size(); ++i) {
    const LevelManager::Levels& l = list.levels[i];
    SCOPED_TRACE(l.name);
    EXPECT_EQ(l.unlock, i == 0);
    EXPECT_FALSE(l.completed);
    EXPECT_EQ(l.star, 0);
    EXPECT_EQ(l.levelReward, rewards[i][0]);
    EXPECT_EQ(l.levelRestartReward, rewards[i][1]);
  }
}

TEST(LevelManagerTest, ResetOfAnEmptyListDoesNothing) {
  LevelManager list;
  // Unlocking the first level must not touch an element when there is none.
  list.Reset();
  EXPECT_TRUE(list.levels.empty());
}

class LevelListFileTest : public ::testing::Test {
protected:
  LevelListFileTest() {
    registerAsset<LevelList>();
    registerAsset<LevelManager>();
    folder.write("content/settings.json", "{}");
  }
  // The directory and the caches outlive the fixture, so both are put back for later tests.
  ~LevelListFileTest() override {
    Content::setDirectory(original);
    Content::clearCaches();
  }
  // The asset has the same name on each call, so the caches must be cleared or a second text would
  // never be parsed. Refused text throws a ContentError; an asset of another type gives null.
  std::shared_ptr<LevelManager> loadFrom(const std::string& text) {
    folder.write("content/assets/Levels.json", text);
    Content::setDirectory(folder.path() / "content");
    Content::clearCaches();
    return std::dynamic_pointer_cast<LevelManager>(Content::asset("Levels"));
  }

  // Initialised before the constructor body and before any test redirects the directory. The
  // destructor body restores it while `folder` still exists, as members are destroyed after the
  // body has run.
  std::filesystem::path original = Content::directory();
  TempFolder folder;
};

TEST_F(LevelListFileTest, UnsetReplayRewardIsTen) {
  auto list = loadFrom(R"({"type": "LevelManager", "levels": [{"name": "Dock", "star": 2, "levelReward": 120}]})");
  ASSERT_TRUE(list);
  ASSERT_EQ(list->levels.size(), 1u);
  EXPECT_EQ(list->levels[0].name, "Dock");
  EXPECT_EQ(list->levels[0].star, 2);
  EXPECT_EQ(list->levels[0].levelReward, 120);
  EXPECT_EQ(list->levels[0].levelRestartReward, 10);
  EXPECT_FALSE(list->levels[0].completed);
}

TEST_F(LevelListFileTest, BadRecordNamesTheFileAndField) {
  struct Case {
    const char* text;
    const char* message;
  };
  // The three cases are a value of the wrong type, an unknown key, and an object where an array
  // belongs. Indices in the path count from zero, so the fault in the second record is at
  // /levels/1.
  for (Case c : {Case{R"({"type": "LevelManager", "levels": [{"name": "Dock"}, {"star": "two"}]})",
                      "content/assets/Levels.json: /levels/1/star: expected a whole number, got \"two\""},
                 Case{R"({"type": "LevelManager", "levels": [{"name": "Dock", "reward": 5}]})",
                      "content/assets/Levels.json: /levels/0/reward"},
                 Case{R"({"type": "LevelManager", "levels": {"name": "Dock"}})",
                      "content/assets/Levels.json: /levels: expected an array"}}) {
    try {
      loadFrom(c.text);
      ADD_FAILURE() << "loaded " << c.text;
    } catch (const ContentError& error) {
      EXPECT_NE(std::string(error.what()).find(c.message), std::string::npos) << error.what();
    }
  }
}

// Level selection and the mission-complete window read every level of the shipped list.
TEST(ShippedLevelList, EveryLevelHasANameAFirstRewardAndStarsItsButtonCanShow) {
  // This test has no fixture, so it registers the asset types itself rather than depend on an
  // earlier test having run.
  registerAsset<LevelList>();
  registerAsset<LevelManager>();
  auto list = std::dynamic_pointer_cast<LevelManager>(Content::asset("LevelManager"));
  ASSERT_TRUE(list);
  // An empty list would let the loop below pass without checking anything.
  ASSERT_FALSE(list->levels.empty());
  for (const LevelManager::Levels& l : list->levels) {
    SCOPED_TRACE(l.name);
    EXPECT_FALSE(l.name.empty());
    EXPECT_GT(l.levelReward, 0);
    EXPECT_GT(l.levelRestartReward, 0);
    EXPECT_GE(l.star, 0);
    EXPECT_LE(l.star, 3);
  }
}

}  // namespace
}  // namespace sl::testing
