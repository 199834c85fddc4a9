#include "platform/store/KeyValueStore.h"

#include <sqlite3.h>

#include <algorithm>
#include <cmath>
#include <ctime>
#include <limits>
#include <optional>
#include <system_error>
#include <utility>
#include <variant>
#include <vector>

#include "platform/engine/Log.h"
#include "platform/engine/Printable.h"
#include "platform/engine/RegularFile.h"
#include "platform/store/StoreSalvage.h"

namespace sl {
namespace {

constexpr int applicationId = 1397508950;  // "SLKV"; PRAGMA application_id below sets the same
constexpr int schemaVersion = 1;

struct DbCloser {
  void operator()(sqlite3* db) const { sqlite3_close(db); }
};
using Db = std::unique_ptr<sqlite3, DbCloser>;

// Resets a statement when a call is done with it, so no transaction outlives the call.
class ResetOnExit {
public:
  explicit ResetOnExit(sqlite3_stmt* statement) : statement_(statement) {}
  ~ResetOnExit() { sqlite3_reset(statement_); }
  ResetOnExit(const ResetOnExit&) = delete;
  ResetOnExit& operator=(const ResetOnExit&) = delete;

private:
  sqlite3_stmt* statement_;
};

bool isDamage(int code) {
  int primary = code & 0xff;
  return primary == SQLITE_CORRUPT || primary == SQLITE_NOTADB;
}

// Runs one constant statement to completion. The first column of its first row, if any, goes to
// firstRow. Returns the SQLite result code; on failure, problem names the statement and the error.
int run(sqlite3* db, const char* sql, std::string& problem, std::string* firstRow = nullptr) {
  sqlite3_stmt* raw = nullptr;
  int rc = sqlite3_prepare_v2(db, sql, -1, &raw, nullptr);
  std::unique_ptr<sqlite3_stmt, int (*)(sqlite3_stmt*)> statement(raw, sqlite3_finalize);
  bool first = true;
  while (rc == SQLITE_OK || rc == SQLITE_ROW) {
    rc = sqlite3_step(statement.get());
    if (rc == SQLITE_ROW && first && firstRow) {
      const unsigned char* text = sqlite3_column_text(statement.get(), 0);
      *firstRow = text ? reinterpret_cast<const char*>(text) : "";
    }
    if (rc == SQLITE_ROW) first = false;
  }
  if (rc == SQLITE_DONE) return SQLITE_OK;
  problem = std::string(sql) + ": " + sqlite3_errmsg(db);
  return rc;
}

std::string oneLine(std::string text) {
  std::replace(text.begin(), text.end(), '\n', ' ');
  return text;
}

struct Attempt {
  Db db;
  bool damaged = false;
  bool foreign = false;  // another application's file: none of its rows are ours
  std::string problem;
};

// Opens the file and sets the connection up; reports damage apart from other failures, since
// only a damaged file may be moved aside (a locked or unreadable one must be left alone).
// inMemory opens a store of no file, which keeps nothing past the run.
Attempt tryOpen(const std::filesystem::path& file, bool inMemory = false) {
  Attempt a;
  sqlite3* raw = nullptr;
  int rc =
      sqlite3_open_v2(inMemory ? ":memory:" : file.c_str(), &raw, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
  a.db.reset(raw);
  if (rc != SQLITE_OK) {
    a.problem = std::string("sqlite3_open_v2: ") + (raw ? sqlite3_errmsg(raw) : sqlite3_errstr(rc));
    a.db.reset();
    return a;
  }
  sqlite3* db = a.db.get();
  sqlite3_extended_result_codes(db, 1);
  // Closing must not checkpoint a damaged file's log into it: the evidence is moved aside as is.
  if (sqlite3_db_config(db, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr) != SQLITE_OK) {
    a.problem = std::string("SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE: ") + sqlite3_errmsg(db);
    a.db.reset();
    return a;
  }

  std::string row;
  // Every failure closes the connection before the caller may move the file.
  auto fail = [&a](bool damaged, std::string problem = {}) {
    a.damaged = damaged;
    if (!problem.empty()) a.problem = std::move(problem);
    a.db.reset();
    return std::move(a);
  };
  auto runs = [&](const char* sql, std::string* firstRow = nullptr) {
    int code = run(db, sql, a.problem, firstRow);
    if (code != SQLITE_OK) a.damaged = isDamage(code);
    return code == SQLITE_OK;
  };
  // Exclusive: the process keeps its locks instead of taking four file locks per get (which cost
  // more than the read), and a second running copy of the game cannot interleave its
  // read-add-write of the coins with ours. It must be set before the log is first touched.
  if (!runs("PRAGMA busy_timeout = 2000") || !runs("PRAGMA locking_mode = EXCLUSIVE") ||
      !runs("PRAGMA quick_check", &row))
    return fail(a.damaged);
  if (row != "ok") return fail(true, "quick check: " + oneLine(row));
  if (!runs("PRAGMA application_id", &row)) return fail(a.damaged);
  if (int id = std::stoi(row); id != 0 && id != applicationId) {
    a.foreign = true;
    return fail(true, "application_id " + row + " belongs to another application");
  }
  if (!runs("PRAGMA user_version", &row)) return fail(a.damaged);
  int version = std::stoi(row);
  // A newer build's store: leave it untouched rather than write an older layout into it.
  if (version > schemaVersion)
    return fail(false, "user_version " + row + " is newer than this build's " + std::to_string(schemaVersion));
  if (!runs("PRAGMA journal_mode = WAL", &row)) return fail(a.damaged);
  if (row != (inMemory ? "memory" : "wal")) return fail(false, "PRAGMA journal_mode = WAL left journal_mode " + row);
  // FULL: coins must survive a power cut, not only a crash.
  if (!runs("PRAGMA synchronous = FULL") || !runs("PRAGMA wal_autocheckpoint = 0")) return fail(a.damaged);
  if (version == 0) {
    const char* schema[] = {
        "BEGIN IMMEDIATE",
        // NOLINTNEXTLINE(bugprone-suspicious-missing-comma): one statement written over three lines
        "CREATE TABLE IF NOT EXISTS prefs("
        " key TEXT PRIMARY KEY NOT NULL,"
        " type INTEGER NOT NULL CHECK(type IN (0, 1, 2)),"
        " value NOT NULL) WITHOUT ROWID",
        "PRAGMA application_id = 1397508950",
        "PRAGMA user_version = 1",
        "COMMIT",
    };
    for (const char* sql : schema)
      if (!runs(sql)) return fail(a.damaged);
  }
  if (sqlite3_db_config(db, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 0, nullptr) != SQLITE_OK)
    return fail(false, std::string("SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE: ") + sqlite3_errmsg(db));
  return a;
}

std::string timestamp() {
  std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  char text[32];
  std::strftime(text, sizeof text, "%Y%m%d-%H%M%S", &local);
  return text;
}

// Renames the file and its side files to FILE.corrupt-STAMP[-N]; returns the new name of the file.
std::optional<std::filesystem::path> moveAside(const std::filesystem::path& file, std::string& problem) {
  std::string base = file.string() + ".corrupt-" + timestamp();
  std::string aside = base;
  for (int n = 2; std::filesystem::exists(aside); ++n) aside = base + "-" + std::to_string(n);
  for (const char* suffix : {"", "-wal", "-shm", "-journal"}) {
    std::filesystem::path from = file.string() + suffix;
    std::error_code error;
    if (!std::filesystem::exists(from, error)) continue;
    std::filesystem::rename(from, aside + suffix, error);
    if (error) {
      problem = "renaming " + from.string() + ": " + error.message();
      return std::nullopt;
    }
  }
  return aside;
}

// Writes the rows saved from a damaged file into the fresh store in one transaction; how many
// went in.
int restore(sqlite3* db, const std::vector<StoreSalvage::Row>& rows) {
  if (rows.empty()) return 0;
  std::string problem;
  if (run(db, "BEGIN IMMEDIATE", problem) != SQLITE_OK) return 0;
  sqlite3_stmt* raw = nullptr;
  sqlite3_prepare_v2(db, "INSERT OR REPLACE INTO prefs(key, type, value) VALUES(?1, ?2, ?3)", -1, &raw, nullptr);
  std::unique_ptr<sqlite3_stmt, int (*)(sqlite3_stmt*)> insert(raw, sqlite3_finalize);
  int written = 0;
  for (const StoreSalvage::Row& row : rows) {
    if (!insert) break;
    sqlite3_stmt* s = insert.get();
    sqlite3_bind_text(s, 1, row.key.data(), static_cast<int>(row.key.size()), SQLITE_STATIC);
    sqlite3_bind_int(s, 2, row.type);
    if (const auto* n = std::get_if<std::int64_t>(&row.value)) sqlite3_bind_int64(s, 3, *n);
    else if (const auto* d = std::get_if<double>(&row.value)) sqlite3_bind_double(s, 3, *d);
    else {
      const std::string& text = std::get<std::string>(row.value);
      sqlite3_bind_text(s, 3, text.data(), static_cast<int>(text.size()), SQLITE_STATIC);
    }
    if (sqlite3_step(s) == SQLITE_DONE) ++written;
    sqlite3_reset(s);
  }
  if (run(db, "COMMIT", problem) != SQLITE_OK) {
    run(db, "ROLLBACK", problem);
    return 0;
  }
  return written;
}

}  // namespace

void KeyValueStore::StatementDeleter::operator()(sqlite3_stmt* statement) const { sqlite3_finalize(statement); }

std::unique_ptr<KeyValueStore> KeyValueStore::open(const std::filesystem::path& file) {
  // One line whatever the path holds: a folder name may carry a newline.
  const std::string name = "Persistent store " + printable(file.string());
  // SQLite would wait on a FIFO for ever, and a device is no database.
  const std::optional<std::string> notAFile = RegularFile::notRegular(file);
  Attempt a = tryOpen(file, notAFile.has_value());
  if (notAFile && a.db)
    Log::warning(name + " is " + *notAFile + ", not a regular file; playing on with values kept for this run only");
  if (a.damaged) {
    std::string moveProblem;
    a.db.reset();
    // Read before the file moves, so nothing that can still be read depends on the move.
    const StoreSalvage::Result saved = a.foreign ? StoreSalvage::Result{} : StoreSalvage::read(file);
    std::optional<std::filesystem::path> aside = moveAside(file, moveProblem);
    if (!aside) {
      Log::warning(name + " is damaged (" + a.problem + ") and could not be moved aside: " + moveProblem);
      return nullptr;
    }
    std::string damage = a.problem;
    a = tryOpen(file);
    if (!a.db) {
      Log::warning(name + " is damaged (" + damage + "); moved it to " + aside->string() +
                   " but could not start a fresh store: " + a.problem);
      return nullptr;
    }
    const int restored = restore(a.db.get(), saved.rows);
    Log::warning(name + " is damaged (" + damage + "); moved it to " + aside->string() +
                 " and started a fresh store; saved " + std::to_string(restored) + " rows; " +
                 std::to_string(saved.unreadablePages) + " of its " + std::to_string(saved.pages) +
                 " pages could not be read and their rows are lost");
  } else if (!a.db) {
    Log::warning(name + " could not be opened: " + a.problem);
    return nullptr;
  }

  sqlite3* db = a.db.get();
  auto prepare = [db, &name](const char* sql) {
    sqlite3_stmt* raw = nullptr;
    if (sqlite3_prepare_v3(db, sql, -1, SQLITE_PREPARE_PERSISTENT, &raw, nullptr) != SQLITE_OK)
      Log::warning(name + " could not be opened: " + sql + ": " + sqlite3_errmsg(db));
    return Statement(raw);
  };
  Statement get = prepare("SELECT value FROM prefs WHERE key = ?1 AND type = ?2");
  Statement set = prepare(
      "INSERT INTO prefs(key, type, value) VALUES(?1, ?2, ?3)"
      " ON CONFLICT(key) DO UPDATE SET type = excluded.type, value = excluded.value");
  if (!get || !set) return nullptr;
  return std::unique_ptr<KeyValueStore>(new KeyValueStore(file, a.db.release(), std::move(get), std::move(set)));
}

KeyValueStore::KeyValueStore(std::filesystem::path file, sqlite3* db, Statement get, Statement set)
    : file_(std::move(file)), db_(db), get_(std::move(get)), set_(std::move(set)) {}

KeyValueStore::~KeyValueStore() {
  get_.reset();
  set_.reset();
  if (sqlite3_close(db_) != SQLITE_OK) warn("closing failed: " + std::string(sqlite3_errmsg(db_)));
}

void KeyValueStore::warn(const std::string& what) const {
  Log::warning("Persistent store " + printable(file_.string()) + ": " + printable(what));
}

bool KeyValueStore::findRow(const std::string& key, ValueType type) {
  sqlite3_stmt* s = get_.get();
  int rc = sqlite3_bind_text(s, 1, key.data(), static_cast<int>(key.size()), SQLITE_STATIC);
  if (rc == SQLITE_OK) rc = sqlite3_bind_int(s, 2, static_cast<int>(type));
  if (rc == SQLITE_OK) rc = sqlite3_step(s);
  if (rc == SQLITE_ROW) return true;
  if (rc != SQLITE_DONE) warn("reading " + key + " failed: " + sqlite3_errmsg(db_));
  return false;
}

bool KeyValueStore::holds(const std::string& key, int storageClass, const char* expected) {
  sqlite3_stmt* s = get_.get();
  if (sqlite3_column_type(s, 0) == storageClass) return true;
  // A hand edit or damage; the row stays as it is until the game writes the key. Said once per
  // key: a coin counter reads its key every frame.
  if (!wrongKindWarned_.insert(key).second) return false;
  const unsigned char* text = sqlite3_column_text(s, 0);
  const std::string shown = text ? std::string(reinterpret_cast<const char*>(text)).substr(0, 40) : "a blob";
  warn(key + " holds '" + shown + "', not " + expected + "; reading the default");
  return false;
}

int KeyValueStore::getInt(const std::string& key, int missing) {
  std::lock_guard lock(mutex_);
  ResetOnExit reset(get_.get());
  if (!findRow(key, ValueType::Int)) return missing;
  if (!holds(key, SQLITE_INTEGER, "a whole number")) return missing;
  // sqlite3_column_int keeps the low 32 bits: a damaged or edited file's 4294967297 would read 1.
  const sqlite3_int64 stored = sqlite3_column_int64(get_.get(), 0);
  if (std::in_range<int>(stored)) return static_cast<int>(stored);
  warn(key + " holds " + std::to_string(stored) + ", beyond a whole number's range; reading the nearest");
  return stored < 0 ? std::numeric_limits<int>::min() : std::numeric_limits<int>::max();
}

float KeyValueStore::getFloat(const std::string& key, float missing) {
  std::lock_guard lock(mutex_);
  ResetOnExit reset(get_.get());
  if (!findRow(key, ValueType::Float)) return missing;
  if (sqlite3_column_type(get_.get(), 0) != SQLITE_INTEGER && !holds(key, SQLITE_FLOAT, "a number")) return missing;
  const double stored = sqlite3_column_double(get_.get(), 0);
  // Infinity is a float too; only finite numbers a float cannot hold are out of range.
  if (std::isinf(stored) || std::abs(stored) <= std::numeric_limits<float>::max()) return static_cast<float>(stored);
  warn(key + " holds " + std::to_string(stored) + ", beyond a float's range; reading the nearest");
  return stored < 0 ? std::numeric_limits<float>::lowest() : std::numeric_limits<float>::max();
}

std::string KeyValueStore::getString(const std::string& key) {
  std::lock_guard lock(mutex_);
  ResetOnExit reset(get_.get());
  if (!findRow(key, ValueType::String)) return {};
  if (!holds(key, SQLITE_TEXT, "a string")) return {};
  const unsigned char* text = sqlite3_column_text(get_.get(), 0);
  int bytes = sqlite3_column_bytes(get_.get(), 0);
  return text ? std::string(reinterpret_cast<const char*>(text), static_cast<size_t>(bytes)) : std::string();
}

bool KeyValueStore::write(const std::string& key, ValueType type, int bindResult) {
  sqlite3_stmt* s = set_.get();
  ResetOnExit reset(s);
  int rc = bindResult;
  if (rc == SQLITE_OK) rc = sqlite3_bind_text(s, 1, key.data(), static_cast<int>(key.size()), SQLITE_STATIC);
  if (rc == SQLITE_OK) rc = sqlite3_bind_int(s, 2, static_cast<int>(type));
  if (rc == SQLITE_OK) rc = sqlite3_step(s);
  if (rc == SQLITE_DONE) {
    wrongKindWarned_.erase(key);
    return true;
  }
  warn("writing " + key + " failed: " + sqlite3_errmsg(db_));
  return false;
}

bool KeyValueStore::setInt(const std::string& key, int value) {
  std::lock_guard lock(mutex_);
  return write(key, ValueType::Int, sqlite3_bind_int(set_.get(), 3, value));
}

bool KeyValueStore::setFloat(const std::string& key, float value) {
  std::lock_guard lock(mutex_);
  return write(key, ValueType::Float, sqlite3_bind_double(set_.get(), 3, value));
}

bool KeyValueStore::setString(const std::string& key, const std::string& value) {
  std::lock_guard lock(mutex_);
  return write(key, ValueType::String,
               sqlite3_bind_text(set_.get(), 3, value.data(), static_cast<int>(value.size()), SQLITE_STATIC));
}

bool KeyValueStore::checkpoint() {
  std::lock_guard lock(mutex_);
  ++checkpoints_;
  if (sqlite3_wal_checkpoint_v2(db_, nullptr, SQLITE_CHECKPOINT_TRUNCATE, nullptr, nullptr) == SQLITE_OK) return true;
  warn("checkpoint failed: " + std::string(sqlite3_errmsg(db_)));
  return false;
}

}  // namespace sl
