/*
 * Checks the static Prefs front end with and without a store attached. Calls go to whatever store
 * Prefs::use was last given, and scene loading checkpoints that same store. The attachment is
 * shared by the process, so tests detach when they finish.
 */
#include "platform/store/Prefs.h"

#include <gtest/gtest.h>

#include "platform/engine/Log.h"
#include "platform/store/KeyValueStore.h"
#include "testing/EngineFixture.h"

namespace sl {
namespace {

TEST(Prefs, WithoutAStoreGetsReadDefaultsAndEachSetWarns) {
  Prefs::use(nullptr);
  LogCapture log;
  EXPECT_EQ(Prefs::getInt("TotalCoins"), 0);
  EXPECT_EQ(Prefs::getFloat("GameMusic"), 0.0f);
  EXPECT_EQ(Prefs::getString("Name"), "");
  Prefs::setInt("TotalCoins", 5);
  Prefs::setFloat("GameMusic", 1.0f);
  Prefs::setString("Name", "Ghost");
  // Only the three setters log; the reads before them return defaults silently.
  ASSERT_EQ(log.lines().size(), 3u);
  EXPECT_EQ(log.lines()[0].level, LogLevel::Warning);
  EXPECT_TRUE(log.contains("Persistent store: none attached, TotalCoins was not saved"));
  EXPECT_EQ(Prefs::getInt("TotalCoins"), 0);
}

TEST(Prefs, ReadsAndWritesTheAttachedStore) {
  testing::TempFolder folder;
  auto store = KeyValueStore::open(folder.path() / "prefs.sqlite3");
  ASSERT_TRUE(store);
  Prefs::use(store.get());
  Prefs::setInt("TotalCoins", 5);
  Prefs::setFloat("GameMusic", 1.0f);
  Prefs::setString("Name", "Ghost");
  EXPECT_EQ(Prefs::store(), store.get());
  EXPECT_EQ(store->getInt("TotalCoins"), 5);
  EXPECT_EQ(Prefs::getFloat("GameMusic"), 1.0f);
  EXPECT_EQ(Prefs::getString("Name"), "Ghost");
  // The test owns the store, so it detaches before the pointer's target is destroyed.
  Prefs::use(nullptr);
}

class PrefsSceneLoadTest : public testing::EngineTest {
protected:
  testing::TempFolder folder;
  std::filesystem::path file = folder.path() / "prefs.sqlite3";
  std::unique_ptr<KeyValueStore> store = KeyValueStore::open(file);
};

TEST_F(PrefsSceneLoadTest, EachSceneLoadCheckpointsTheAttachedStore) {
  ASSERT_TRUE(store);
  Prefs::use(store.get());
  const std::filesystem::path wal = file.string() + "-wal";
  // A second round shows that later loads checkpoint too, not just the first.
  for (int round = 0; round < 2; ++round) {
    Prefs::setInt("TotalCoins", 100 + round);
    // Without something in the log, the zero size after the load would prove nothing.
    ASSERT_GT(std::filesystem::file_size(wal), 0u);
    loadScene(R"({"objects": []})");
    EXPECT_EQ(std::filesystem::file_size(wal), 0u);
  }
  Prefs::use(nullptr);
  loadScene(R"({"objects": []})");
  EXPECT_EQ(Prefs::getInt("TotalCoins"), 0);
  // The last round wrote 100 + 1, and detaching left that value in the store.
  EXPECT_EQ(store->getInt("TotalCoins"), 101);
}

}  // namespace
}  // namespace sl
