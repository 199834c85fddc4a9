/*
 * Damages a store file in several ways and checks what the next open does with it. An unusable
 * file is moved aside byte for byte with one warning, and an empty store takes its place. A file
 * from a newer version is instead refused and left as it is. The tests compare raw bytes taken
 * before the open with those found afterwards.
 */
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <fstream>
#include <iterator>
#include <regex>

#include "platform/engine/Log.h"
#include "platform/store/KeyValueStore.h"
#include "testing/EngineFixture.h"

namespace sl {
namespace {

// A file that cannot be opened reads as an empty string, which the recovery test uses to tell that
// there is no log.
std::string readBytes(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void writeBytes(const std::filesystem::path& file, const std::string& bytes) {
  std::ofstream(file, std::ios::binary) << bytes;
}

// The bytes follow a fixed formula, starting 13, 151, so every run damages the file identically.
std::string garbage(size_t size) {
  std::string bytes(size, '\0');
  for (size_t i = 0; i < size; ++i) bytes[i] = static_cast<char>((i * 7919 + 13) % 251);
  return bytes;
}

void makeGarbage(const std::filesystem::path& file) {
  writeBytes(file, garbage(8192));
  writeBytes(file.string() + "-wal", garbage(600));
}

// The inner block closes the store before the cut, so SQLite can fold its log into the main file.
// The 300 values of 200 characters fill many pages, and halving the file loses some of them.
void makeTruncatedStore(const std::filesystem::path& file) {
  {
    auto store = KeyValueStore::open(file);
    ASSERT_TRUE(store);
    for (int i = 0; i < 300; ++i) ASSERT_TRUE(store->setString("Key" + std::to_string(i), std::string(200, 'x')));
  }
  std::filesystem::resize_file(file, std::filesystem::file_size(file) / 2);
}

// This database is intact; only its application_id and its table mark it as belonging to something
// else.
void makeForeignDatabase(const std::filesystem::path& file) {
  sqlite3* db = nullptr;
  ASSERT_EQ(sqlite3_open(file.c_str(), &db), SQLITE_OK);
  EXPECT_EQ(sqlite3_exec(db, "PRAGMA application_id = 42; CREATE TABLE notes(text);", nullptr, nullptr, nullptr),
            SQLITE_OK);
  sqlite3_close(db);
}

struct Damage {
  const char* name;
  void (*make)(const std::filesystem::path&);
};

class StoreRecoveryTest : public ::testing::TestWithParam<Damage> {
protected:
  testing::TempFolder folder;
  std::filesystem::path file = folder.path() / "prefs.sqlite3";
};

TEST_P(StoreRecoveryTest, DamagedFileIsMovedAsideOnceAndAFreshStoreStarts) {
  GetParam().make(file);
  // A failed assertion inside make returns from that function only, so the test has to stop itself
  // here.
  ASSERT_FALSE(HasFatalFailure());
  // Both files are read now because opening the store moves them.
  const std::string original = readBytes(file);
  const std::string originalWal = readBytes(file.string() + "-wal");

  LogCapture log;
  auto store = KeyValueStore::open(file);
  ASSERT_TRUE(store);

  std::vector<std::filesystem::path> aside;
  // The whole name must match, so a "-wal" file moved along with the database is not counted as a
  // second copy.
  for (const auto& entry : std::filesystem::directory_iterator(folder.path()))
    if (std::regex_match(entry.path().filename().string(), std::regex(R"(prefs\.sqlite3\.corrupt-\d{8}-\d{6})")))
      aside.push_back(entry.path());
  ASSERT_EQ(aside.size(), 1u);
  EXPECT_EQ(readBytes(aside[0]), original);
  if (!originalWal.empty()) {
    EXPECT_EQ(readBytes(aside[0].string() + "-wal"), originalWal);
  }

  auto lines = log.lines();
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_EQ(lines[0].level, LogLevel::Warning);
  EXPECT_NE(lines[0].text.find(file.string() + " is damaged"), std::string::npos) << lines[0].text;
  EXPECT_NE(lines[0].text.find("moved it to " + aside[0].string()), std::string::npos) << lines[0].text;
  EXPECT_EQ(lines[0].text.find('\n'), std::string::npos) << lines[0].text;

  EXPECT_EQ(store->getInt("TotalCoins"), 0);
  ASSERT_TRUE(store->setInt("TotalCoins", 40));
  store.reset();
  store = KeyValueStore::open(file);
  ASSERT_TRUE(store);
  EXPECT_EQ(store->getInt("TotalCoins"), 40);
  // Still the one earlier warning: the fresh store reopens normally and is not moved aside again.
  EXPECT_EQ(log.lines().size(), 1u);
}

INSTANTIATE_TEST_SUITE_P(Damage, StoreRecoveryTest,
                         ::testing::Values(Damage{"GarbageBytes", makeGarbage},
                                           Damage{"TruncatedDatabase", makeTruncatedStore},
                                           Damage{"AnotherApplicationsDatabase", makeForeignDatabase}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(StoreRecovery, AStoreOfANewerVersionIsLeftUntouched) {
  testing::TempFolder folder;
  std::filesystem::path file = folder.path() / "prefs.sqlite3";
  {
    auto store = KeyValueStore::open(file);
    ASSERT_TRUE(store);
  }
  sqlite3* db = nullptr;
  ASSERT_EQ(sqlite3_open(file.c_str(), &db), SQLITE_OK);
  // Raises the version through plain SQLite, since the store itself is at version 1.
  EXPECT_EQ(sqlite3_exec(db, "PRAGMA user_version = 2", nullptr, nullptr, nullptr), SQLITE_OK);
  sqlite3_close(db);
  // Taken after the connection closes, so the snapshot includes the version change.
  const std::string original = readBytes(file);

  LogCapture log;
  EXPECT_FALSE(KeyValueStore::open(file));
  ASSERT_EQ(log.lines().size(), 1u);
  EXPECT_NE(log.lines()[0].text.find("user_version 2 is newer"), std::string::npos) << log.lines()[0].text;
  // The refusal neither rewrites the file nor moves it away, so the newer data stays in place.
  EXPECT_EQ(readBytes(file), original);
}

}  // namespace
}  // namespace sl
