/*
 * These tests put a damaged, foreign, newer or special file where a key-value store expects its
 * own, open the store over it, and check the file, the log and the values that come back. The make
 * functions and fillStore prepare the file. Each test starts its LogCapture after that preparation
 * and just before the open under test, so the line counts cover that open and what follows. Bytes
 * or row counts needed for comparison are taken before the open, since opening may move or rebuild
 * the file.
 */
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <fstream>
#include <iostream>
#include <iterator>
#include <map>
#include <regex>
#include <set>
#include <variant>

#include "platform/engine/Log.h"
#include "platform/store/KeyValueStore.h"
#include "testing/EngineFixture.h"
#include "testing/SpecialFiles.h"

namespace sl {
namespace {

using Value = std::variant<int, float, std::string>;

// A file that does not exist reads as an empty string, because the unopened stream is at its end
// at once. The recovery test relies on this when there is no "-wal" file.
std::string readBytes(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Replaces any earlier content. The temporary stream closes at the end of the statement, so the
// bytes are in the file when this returns.
void writeBytes(const std::filesystem::path& file, const std::string& bytes) {
  std::ofstream(file, std::ios::binary) << bytes;
}

// The bytes depend only on the index, so each run damages the file identically. They begin 13,
// 151, 38, which cannot pass for SQLite's header text.
std::string garbage(size_t size) {
  std::string bytes(size, '\0');
  for (size_t i = 0; i < size; ++i) bytes[i] = static_cast<char>((i * 7919 + 13) % 251);
  return bytes;
}

// Also writes a file under the name SQLite gives its write-ahead log, so that the test has a
// non-empty companion to look for after the move.
void makeGarbage(const std::filesystem::path& file) {
  writeBytes(file, garbage(8192));
  writeBytes(file.string() + "-wal", garbage(600));
}

// The inner block destroys the store before the size is read and the file is cut. The values alone
// take 300 * 200 = 60000 bytes, so halving the file removes real pages and not just the end of
// one.
void makeTruncatedStore(const std::filesystem::path& file) {
  {
    auto store = KeyValueStore::open(file);
    ASSERT_TRUE(store);
    for (int i = 0; i < 300; ++i) ASSERT_TRUE(store->setString("Key" + std::to_string(i), std::string(200, 'x')));
  }
  std::filesystem::resize_file(file, std::filesystem::file_size(file) / 2);
}

// The result is a sound SQLite database that belongs to something else: it has its own
// application_id and no table of the store's.
void makeForeignDatabase(const std::filesystem::path& file) {
  sqlite3* db = nullptr;
  ASSERT_EQ(sqlite3_open(file.c_str(), &db), SQLITE_OK);
  EXPECT_EQ(sqlite3_exec(db, "PRAGMA application_id = 42; CREATE TABLE notes(text);", nullptr, nullptr, nullptr),
            SQLITE_OK);
  sqlite3_close(db);
}

// One way to spoil the file. The name becomes part of the test's name, so it may hold only
// letters, digits and underscores.
struct Damage {
  const char* name;
  void (*make)(const std::filesystem::path&);
};

// file is built from folder, so folder must stay declared first: members are initialised in
// declaration order.
class StoreRecoveryTest : public ::testing::TestWithParam<Damage> {
protected:
  testing::TempFolder folder;
  std::filesystem::path file = folder.path() / "prefs.sqlite3";
};

TEST_P(StoreRecoveryTest, DamagedFileIsMovedAsideOnceAndAFreshStoreStarts) {
  GetParam().make(file);
  // A failed ASSERT inside make returns from that helper only, so the test has to stop itself
  // here.
  ASSERT_FALSE(HasFatalFailure());
  const std::string original = readBytes(file);
  const std::string originalWal = readBytes(file.string() + "-wal");

  LogCapture log;
  auto store = KeyValueStore::open(file);
  ASSERT_TRUE(store);

  // regex_match must cover the whole file name, so a moved "-wal" companion, whose name runs on
  // after the digits, is not counted as a second copy.
  std::vector<std::filesystem::path> aside;
  for (const auto& entry : std::filesystem::directory_iterator(folder.path()))
    if (std::regex_match(entry.path().filename().string(), std::regex(R"(prefs\.sqlite3\.corrupt-\d{8}-\d{6})")))
      aside.push_back(entry.path());
  ASSERT_EQ(aside.size(), 1u);
  EXPECT_EQ(readBytes(aside[0]), original);
  if (!originalWal.empty()) {
    EXPECT_EQ(readBytes(aside[0].string() + "-wal"), originalWal);
  }

  // One line must carry everything: the level, the damaged path and where the file went. The
  // search for a line break keeps a multi-line message from passing as one.
  auto lines = log.lines();
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_EQ(lines[0].level, LogLevel::Warning);
  EXPECT_NE(lines[0].text.find(file.string() + " is damaged"), std::string::npos) << lines[0].text;
  EXPECT_NE(lines[0].text.find("moved it to " + aside[0].string()), std::string::npos) << lines[0].text;
  EXPECT_EQ(lines[0].text.find('\n'), std::string::npos) << lines[0].text;

  // The fresh store knows no TotalCoins, so it reads 0. The store is then closed and opened again:
  // 40 must come back, and the log must still hold one line, which shows that the replacement is
  // not itself taken for damaged.
  EXPECT_EQ(store->getInt("TotalCoins"), 0);
  ASSERT_TRUE(store->setInt("TotalCoins", 40));
  store.reset();
  store = KeyValueStore::open(file);
  ASSERT_TRUE(store);
  EXPECT_EQ(store->getInt("TotalCoins"), 40);
  EXPECT_EQ(log.lines().size(), 1u);
}

INSTANTIATE_TEST_SUITE_P(Damage, StoreRecoveryTest,
                         ::testing::Values(Damage{"GarbageBytes", makeGarbage},
                                           Damage{"TruncatedDatabase", makeTruncatedStore},
                                           Damage{"AnotherApplicationsDatabase", makeForeignDatabase}),
                         [](const auto& row) { return std::string(row.param.name); });

// Unlike damage, a higher user_version makes open fail and return nothing, and the file stays byte
// for byte the same.
TEST(StoreRecovery, AStoreOfANewerVersionIsLeftUntouched) {
  testing::TempFolder folder;
  std::filesystem::path file = folder.path() / "prefs.sqlite3";
  {
    auto store = KeyValueStore::open(file);
    ASSERT_TRUE(store);
  }
  sqlite3* db = nullptr;
  ASSERT_EQ(sqlite3_open(file.c_str(), &db), SQLITE_OK);
  EXPECT_EQ(sqlite3_exec(db, "PRAGMA user_version = 2", nullptr, nullptr, nullptr), SQLITE_OK);
  sqlite3_close(db);
  // Read after the version change and the close, so the comparison starts from exactly what open
  // will find.
  const std::string original = readBytes(file);

  LogCapture log;
  EXPECT_FALSE(KeyValueStore::open(file));
  ASSERT_EQ(log.lines().size(), 1u);
  EXPECT_NE(log.lines()[0].text.find("user_version 2 is newer"), std::string::npos) << log.lines()[0].text;
  EXPECT_EQ(readBytes(file), original);
}

// A few hundred rows of every kind, in an order that spreads neighbouring keys over pages
// written at different times.
std::map<std::string, Value> fillStore(const std::filesystem::path& file) {
  std::map<std::string, Value> written;
  auto store = KeyValueStore::open(file);
  EXPECT_TRUE(store);
  for (int i = 0; i < 600; ++i) {
    // 151 shares no factor with 600, so each n from 0 to 599 comes up once, in the order 0, 151,
    // 302, 453, 4 and so on.
    const int n = (i * 151) % 600;
    const std::string key = "Key" + std::to_string(n);
    // The remainder picks the type, which gives 200 rows of each. For example 151 is stored as the
    // float 151/7, and 302 as a string of 202 letters 'q'.
    if (n % 3 == 0) written[key] = n * 1000;
    else if (n % 3 == 1) written[key] = float(n) / 7.f;
    else written[key] = std::string(static_cast<std::size_t>(100 + n % 200), char('a' + n % 26));
    // The setter is chosen by the type the variant holds. decay_t strips the const and the
    // reference from v's type, without which neither is_same test would match.
    std::visit(
        [&](const auto& v) {
          using T = std::decay_t<decltype(v)>;
          if constexpr (std::is_same_v<T, int>) store->setInt(key, v);
          else if constexpr (std::is_same_v<T, float>) store->setFloat(key, v);
          else store->setString(key, v);
        },
        written[key]);
  }
  return written;
}

// How many rows stand on the table's pages numbered up to lastPage, by SQLite's own page
// statistics of the whole file.
int rowsOnPagesUpTo(const std::filesystem::path& file, int lastPage) {
  // Has to run before the file is cut, as the statistics walk the whole database. ncell is the
  // number of cells on a page; pages numbered above lastPage add nothing. If the statement cannot
  // be prepared, pages stays null and the sum is 0.
  sqlite3* db = nullptr;
  EXPECT_EQ(sqlite3_open(file.c_str(), &db), SQLITE_OK);
  sqlite3_stmt* pages = nullptr;
  EXPECT_EQ(sqlite3_prepare_v2(db, "SELECT pageno, ncell FROM dbstat WHERE name = 'prefs'", -1, &pages, nullptr),
            SQLITE_OK)
      << sqlite3_errmsg(db);
  int rows = 0;
  while (pages && sqlite3_step(pages) == SQLITE_ROW)
    if (sqlite3_column_int(pages, 0) <= lastPage) rows += sqlite3_column_int(pages, 1);
  sqlite3_finalize(pages);
  sqlite3_close(db);
  return rows;
}

// Cut to half its size, the store keeps every row on the pages that are left, exactly as they
// were written, and says on its one line how many it saved and lost.
TEST(StoreRecovery, AStoreCutToHalfKeepsEveryRowOnItsIntactPages) {
  testing::TempFolder folder;
  const std::filesystem::path file = folder.path() / "prefs.sqlite3";
  const std::map<std::string, Value> written = fillStore(file);
  const auto size = std::filesystem::file_size(file);
  // Pages count from 1 and the division rounds down, so a page cut through the middle is not
  // intact. A file of 25 pages has 102400 bytes; half is 51200, which leaves pages 1 to 12 whole.
  const int onIntactPages = rowsOnPagesUpTo(file, int(size / 2 / 4096));  // SQLite's default page size
  std::filesystem::resize_file(file, size / 2);

  LogCapture log;
  auto store = KeyValueStore::open(file);
  ASSERT_TRUE(store);
  int saved = 0;
  for (const auto& [key, value] : written) {
    // The fallback -1 is no written value: the ints start at 0 and the floats are positive. A
    // missing key therefore cannot pass as saved, not even the key whose value is 0. Strings have
    // at least 100 letters, so an empty one never matches either.
    const bool hasInt = std::holds_alternative<int>(value) && store->getInt(key, -1) == std::get<int>(value);
    const bool hasFloat = std::holds_alternative<float>(value) && store->getFloat(key, -1) == std::get<float>(value);
    const bool hasString =
        std::holds_alternative<std::string>(value) && store->getString(key) == std::get<std::string>(value);
    const bool kept = hasInt || hasFloat || hasString;
    saved += kept;
    // A key not kept is gone altogether: nothing stale or garbled comes back in its place.
    if (!kept) {
      EXPECT_TRUE(store->getInt(key, -1) == -1 && store->getFloat(key, -1) == -1 && store->getString(key).empty())
          << key;
    }
  }
  EXPECT_EQ(log.lines().size(), 1u);
  // The count from before the cut is the yardstick. The check above 0 keeps the test from passing
  // when nothing was counted and nothing was saved.
  EXPECT_EQ(saved, onIntactPages);
  EXPECT_GT(saved, 0);
  ASSERT_FALSE(log.lines().empty());
  const std::string line = log.lines()[0].text;
  EXPECT_NE(line.find("saved " + std::to_string(saved) + " rows; "), std::string::npos) << line;
  EXPECT_NE(line.find(" pages could not be read and their rows are lost"), std::string::npos) << line;
  std::cout << "cut to half: " << written.size() << " rows written, " << saved << " saved, " << onIntactPages
            << " on the intact pages; " << line << "\n";
}

// Something other than a file in the store's place is left as it is and named on one line; the
// game plays on with a store that keeps its values for the run.
TEST(StoreRecovery, AFifoAFolderOrADeviceInTheStoresPlaceGivesOneLineAndAStoreForTheRun) {
  for (const testing::SpecialFile& special : testing::specialFiles()) {
    SCOPED_TRACE(special.name);
    testing::TempFolder folder;
    const std::filesystem::path file = folder.path() / "prefs.sqlite3";
    special.make(file);
    // symlink_status looks at the entry itself and does not follow a link, so the comparison at
    // the end shows whether the entry still has the type it had before the open.
    const auto status = std::filesystem::symlink_status(file).type();
    LogCapture log;
    auto store = KeyValueStore::open(file);
    ASSERT_TRUE(store);
    ASSERT_EQ(log.lines().size(), 1u);
    EXPECT_NE(log.lines()[0].text.find(file.string() + " is " + special.kind + ", not a regular file"),
              std::string::npos)
        << log.lines()[0].text;
    // Writing and reading back must work without a usable file behind the store, and must add no
    // further log line.
    EXPECT_TRUE(store->setInt("TotalCoins", 40));
    EXPECT_EQ(store->getInt("TotalCoins"), 40);
    EXPECT_EQ(log.lines().size(), 1u);
    EXPECT_EQ(std::filesystem::symlink_status(file).type(), status);
  }
}

}  // namespace
}  // namespace sl
