/*
 * Exercises the SQLite-backed store of typed preferences from both sides: through its own methods,
 * and through separate SQLite connections that inspect the file or alter its rows. The store holds
 * the file for itself while open, so a test closes it before such a connection and reopens it to
 * go on. The checks cover types, reopening, the write-ahead log, locking, and stored values that
 * do not fit the type being read.
 */
#include "platform/store/KeyValueStore.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <limits>
#include <variant>

#include "platform/engine/Log.h"
#include "testing/EngineFixture.h"

namespace sl {
namespace {

using Value = std::variant<int, float, std::string>;

// The variant's type picks the setter, so a test chooses the stored type by the literal it passes:
// 1 is stored as an int and 1.0f as a float.
void set(KeyValueStore& store, const std::string& key, const Value& value) {
  bool ok = std::visit(
      [&](const auto& v) {
        using T = std::decay_t<decltype(v)>;
        if constexpr (std::is_same_v<T, int>) return store.setInt(key, v);
        else if constexpr (std::is_same_v<T, float>) return store.setFloat(key, v);
        else return store.setString(key, v);
      },
      value);
  // ASSERT leaves only this helper, not the test that called it; the caller goes on with the
  // failure recorded.
  ASSERT_TRUE(ok) << key;
}

// Reads the key with all three accessors; only the written type holds the value.
void expectOnly(KeyValueStore& store, const std::string& key, const Value& value) {
  // The accessors of the two other types must give their defaults, 0, 0.0f or "", though the key
  // exists.
  EXPECT_EQ(store.getInt(key), std::holds_alternative<int>(value) ? std::get<int>(value) : 0) << key;
  EXPECT_EQ(store.getFloat(key), std::holds_alternative<float>(value) ? std::get<float>(value) : 0.0f) << key;
  EXPECT_EQ(store.getString(key), std::holds_alternative<std::string>(value) ? std::get<std::string>(value) : "")
      << key;
}

std::string pragma(const std::filesystem::path& file, const char* sql) {
  sqlite3* db = nullptr;
  EXPECT_EQ(sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READONLY, nullptr), SQLITE_OK);
  sqlite3_stmt* statement = nullptr;
  EXPECT_EQ(sqlite3_prepare_v2(db, sql, -1, &statement, nullptr), SQLITE_OK) << sqlite3_errmsg(db);
  std::string row;
  if (sqlite3_step(statement) == SQLITE_ROW) row = reinterpret_cast<const char*>(sqlite3_column_text(statement, 0));
  // The column text belongs to the statement, so it is copied into row before this call frees it.
  sqlite3_finalize(statement);
  sqlite3_close(db);
  return row;
}

class KeyValueStoreTest : public ::testing::Test {
protected:
  // Writes rows as a hand edit or damage would, with the store closed, and opens it again.
  void insertBehindTheStore(const char* sql) {
    // Closing comes first because the open store would lock this connection out.
    store.reset();
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(file.c_str(), &db), SQLITE_OK);
    EXPECT_EQ(sqlite3_exec(db, sql, nullptr, nullptr, nullptr), SQLITE_OK) << sqlite3_errmsg(db);
    sqlite3_close(db);
    // The result may be null, so callers assert the store again after this helper.
    store = KeyValueStore::open(file);
  }

  // The order of these members matters: file needs folder, and store needs file. They are
  // destroyed in reverse, so the database is closed before its folder goes away.
  testing::TempFolder folder;
  std::filesystem::path file = folder.path() / "prefs.sqlite3";
  std::unique_ptr<KeyValueStore> store = KeyValueStore::open(file);
};

TEST_F(KeyValueStoreTest, MissingKeysReadTheDefaults) {
  ASSERT_TRUE(store);
  EXPECT_EQ(store->getInt("TotalCoins"), 0);
  EXPECT_EQ(store->getFloat("GameMusic"), 0.0f);
  EXPECT_EQ(store->getString("Name"), "");
}

TEST_F(KeyValueStoreTest, EachValueReadsBackOnlyAsTheTypeItWasWrittenAs) {
  ASSERT_TRUE(store);
  // Holds the ends of each type's range, text with a zero byte in the middle (hence the explicit
  // length of 3), a key with SQL quoting characters, and the empty key, which is an ordinary key
  // here.
  const std::pair<std::string, Value> cases[] = {
      {"TotalCoins", 250},
      {"Negative", -7},
      {"IntMin", std::numeric_limits<int>::min()},
      {"IntMax", std::numeric_limits<int>::max()},
      {"GameMusic", 1.0f},
      {"Fraction", 0.1f},
      {"TinyFloat", std::numeric_limits<float>::denorm_min()},
      {"HugeFloat", std::numeric_limits<float>::max()},
      {"Infinite", std::numeric_limits<float>::infinity()},
      {"Name", std::string("Ghost \xE2\x80\x94 sniper")},
      {"WithNul", std::string("a\0b", 3)},
      {"Quote'; DROP TABLE prefs; --", std::string("'\"")},
      {"", 3},
  };
  // All values are written before the first is read, so a write that disturbed another key's row
  // would show.
  for (const auto& [key, value] : cases) set(*store, key, value);
  for (const auto& [key, value] : cases) expectOnly(*store, key, value);
}

TEST_F(KeyValueStoreTest, WritingAnotherTypeReplacesTheValue) {
  ASSERT_TRUE(store);
  set(*store, "GameMusic", 1);
  set(*store, "GameMusic", 1.0f);
  // One key holds one value: after the float is written, the int 1 must no longer be readable.
  expectOnly(*store, "GameMusic", 1.0f);
  set(*store, "GameMusic", std::string("loud"));
  expectOnly(*store, "GameMusic", std::string("loud"));
  set(*store, "GameMusic", 0);
  expectOnly(*store, "GameMusic", 0);
}

TEST_F(KeyValueStoreTest, ValuesSurviveReopening) {
  ASSERT_TRUE(store);
  set(*store, "TotalCoins", 1200);
  set(*store, "GameMusic", 0.5f);
  set(*store, "Name", std::string("Ghost"));
  set(*store, "TotalCoins", 1300);
  // The old store has to be gone before the file is opened again, as a second open is refused
  // while the first is in use.
  store.reset();
  store = KeyValueStore::open(file);
  ASSERT_TRUE(store);
  expectOnly(*store, "TotalCoins", 1300);
  expectOnly(*store, "GameMusic", 0.5f);
  expectOnly(*store, "Name", std::string("Ghost"));
}

TEST_F(KeyValueStoreTest, FileIsMarkedAsOursInWriteAheadMode) {
  ASSERT_TRUE(store);
  store.reset();
  // Write-ahead mode is kept in the database file itself, so a new connection sees it without
  // setting it.
  EXPECT_EQ(pragma(file, "PRAGMA journal_mode"), "wal");
  EXPECT_EQ(pragma(file, "PRAGMA application_id"), "1397508950");
  EXPECT_EQ(pragma(file, "PRAGMA user_version"), "1");
}

TEST_F(KeyValueStoreTest, WritesStayInTheLogUntilTheCheckpoint) {
  ASSERT_TRUE(store);
  std::filesystem::path wal = file.string() + "-wal";
  // Each page in the log is preceded by a 24-byte frame header, which makes 4120 bytes per logged
  // page.
  std::uintmax_t pageFrame = 4096 + 24;
  // An automatic checkpoint would recycle the log at 1000 pages; one page is logged per commit.
  constexpr int commits = 1200;
  for (int i = 1; i <= commits; ++i) ASSERT_TRUE(store->setInt("Counter", i));
  // The limit is 1100 * 4120 = 4532000 bytes. A log recycled at 1000 pages would stay near
  // 4120000, below the limit, so passing means that no automatic checkpoint took place.
  EXPECT_GT(std::filesystem::file_size(wal), (commits - 100) * pageFrame);
  ASSERT_TRUE(store->checkpoint());
  // The checkpoint must cut the log to nothing, not merely mark it for reuse, and the last value
  // must still be read.
  EXPECT_EQ(std::filesystem::file_size(wal), 0u);
  EXPECT_EQ(store->getInt("Counter"), commits);
}

TEST_F(KeyValueStoreTest, ASecondOpenWhileInUseIsRefusedAndTheFirstKeepsWorking) {
  ASSERT_TRUE(store);
  ASSERT_TRUE(store->setInt("TotalCoins", 10));
  LogCapture log;
  EXPECT_FALSE(KeyValueStore::open(file));  // waits out the busy timeout
  ASSERT_EQ(log.lines().size(), 1u);
  EXPECT_NE(log.lines()[0].text.find("database is locked"), std::string::npos) << log.lines()[0].text;
  // The refused open must leave the first store able to write as well as read.
  EXPECT_TRUE(store->setInt("TotalCoins", 20));
  EXPECT_EQ(store->getInt("TotalCoins"), 20);
  EXPECT_TRUE(std::filesystem::exists(file));
}

// A damaged or hand-edited file may hold any number; reading must not wrap it round.
TEST_F(KeyValueStoreTest, StoredNumbersBeyondTheirTypeReadAsTheNearestWithAWarning) {
  ASSERT_TRUE(store);
  // The second column is the type tag: in these rows 0 goes with getInt and 1 with getFloat.
  // 4294967297 is 2^32 + 1, so cutting it to 32 bits would give 1; the expected result is the
  // largest int instead.
  insertBehindTheStore(
      "INSERT INTO prefs VALUES('Big', 0, 4294967297), ('Small', 0, -4294967297),"
      " ('Huge', 1, 1e300), ('Tiny', 1, -1e300), ('Fine', 0, -7)");
  ASSERT_TRUE(store);
  LogCapture log;
  EXPECT_EQ(store->getInt("Big"), std::numeric_limits<int>::max());
  EXPECT_EQ(store->getInt("Small"), std::numeric_limits<int>::min());
  EXPECT_EQ(store->getFloat("Huge"), std::numeric_limits<float>::max());
  EXPECT_EQ(store->getFloat("Tiny"), std::numeric_limits<float>::lowest());
  EXPECT_EQ(store->getInt("Fine"), -7);
  // One warning for each of the four values out of range, and none for 'Fine'.
  ASSERT_EQ(log.lines().size(), 4u);
  EXPECT_NE(log.lines()[0].text.find("Big holds 4294967297, beyond a whole number's range"), std::string::npos)
      << log.lines()[0].text;
}

// The fallback only stands in for a missing row: a stored number is held to a float's range.
TEST_F(KeyValueStoreTest, AFallbackReadChecksTheStoredRangeToo) {
  ASSERT_TRUE(store);
  insertBehindTheStore("INSERT INTO prefs VALUES('Huge', 1, 1e300)");
  ASSERT_TRUE(store);
  LogCapture log;
  // There is no such row, so the fallback comes back without a warning; the single line counted
  // below belongs to 'Huge'.
  EXPECT_EQ(store->getFloat("Missing", 0.5f), 0.5f);
  EXPECT_EQ(store->getFloat("Huge", 0.5f), std::numeric_limits<float>::max());
  ASSERT_EQ(log.lines().size(), 1u);
  EXPECT_NE(log.lines()[0].text.find("Huge holds"), std::string::npos) << log.lines()[0].text;
}

// A hand-edited value of the wrong kind reads as the default with a warning naming the key, and
// the row stays as the player left it until the game writes that key.
TEST_F(KeyValueStoreTest, AStoredValueOfTheWrongKindReadsTheDefaultWithAWarning) {
  ASSERT_TRUE(store);
  // Each tag is paired with a value of another kind, except for 'Volume', whose whole number 1 is
  // accepted as a float.
  insertBehindTheStore(
      "INSERT INTO prefs VALUES('TotalCoins', 0, 'lots'), ('GameMusic', 1, 'loud'),"
      " ('Name', 2, 12), ('Level3', 0, 2.5), ('Volume', 1, 1)");
  ASSERT_TRUE(store);
  LogCapture log;
  EXPECT_EQ(store->getInt("TotalCoins"), 0);
  EXPECT_EQ(store->getFloat("GameMusic", 1.f), 1.f);
  EXPECT_EQ(store->getString("Name"), "");
  // 2.5 is not rounded or cut to 2; the caller's fallback of 1 is returned.
  EXPECT_EQ(store->getInt("Level3", 1), 1);
  EXPECT_EQ(store->getFloat("Volume"), 1.f);  // a whole number is a number too
  EXPECT_EQ(store->getInt("TotalCoins"), 0);  // a counter reading it every frame is told once
  const auto lines = log.lines();
  // Six reads give four lines: 'Volume' is valid, and the second read of 'TotalCoins' does not
  // warn again.
  ASSERT_EQ(lines.size(), 4u);
  const char* keys[] = {"TotalCoins holds 'lots', not a whole number", "GameMusic holds 'loud', not a number",
                        "Name holds '12', not a string", "Level3 holds '2.5', not a whole number"};
  for (size_t i = 0; i < 4; ++i) {
    EXPECT_EQ(lines[i].level, LogLevel::Warning);
    EXPECT_NE(lines[i].text.find(keys[i]), std::string::npos) << lines[i].text;
  }
  // The file is read directly here, so the store has to let go of it first.
  store.reset();
  // Reading the default must not write it back: the row still holds the player's text.
  EXPECT_EQ(pragma(file, "SELECT value FROM prefs WHERE key = 'TotalCoins'"), "lots");
  store = KeyValueStore::open(file);
  ASSERT_TRUE(store);
  // A write from the game replaces the bad value, and the key then reads normally.
  ASSERT_TRUE(store->setInt("TotalCoins", 40));
  EXPECT_EQ(store->getInt("TotalCoins"), 40);
}

}  // namespace
}  // namespace sl
