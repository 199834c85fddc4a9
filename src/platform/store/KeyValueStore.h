#pragma once
#include <atomic>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <mutex>
#include <set>
#include <string>

struct sqlite3;
struct sqlite3_stmt;

namespace sl {

// The persistent key-value store: typed integer, float and string values by key in one SQLite
// table. Every get reads the file and every set commits to it before returning; nothing is
// cached, so a value acknowledged before the process dies is there on the next run.
// A key holds one value of one type: setting it with another type replaces it, and reading it
// as a type other than the one last written gives that type's default.
// Safe to call from any thread (calls are serialised).
class KeyValueStore {
public:
  // Opens or creates the store at file. A file that fails SQLite's quick check, is not a
  // database or belongs to another application is moved aside as FILE.corrupt-YYYYMMDD-HHMMSS
  // (with its -wal, -shm and -journal side files) and a fresh store is started with every row
  // that could still be read from it (StoreSalvage; none from another application's file), all
  // reported in one log warning with the rows saved and lost. Something other than a plain file
  // at the path (a FIFO, a folder, a device) is left alone: one warning, and a store that keeps
  // its values for this run only. Returns null, after a log warning, when no store can be opened at all.
  static std::unique_ptr<KeyValueStore> open(const std::filesystem::path& file);

  ~KeyValueStore();
  KeyValueStore(const KeyValueStore&) = delete;
  KeyValueStore& operator=(const KeyValueStore&) = delete;

  // A key never written, or last written with another type, reads `missing` (0, 0.0f) or "".
  // So does a row whose stored value is not of its type (a hand edit: TotalCoins = 'lots'),
  // with a warning naming the key (once, until the key is written); the row is left as it is
  // until the key is written.
  int getInt(const std::string& key, int missing = 0);
  float getFloat(const std::string& key, float missing = 0.0f);
  std::string getString(const std::string& key);

  // Returns true once the value is committed to disk; failures are logged.
  bool setInt(const std::string& key, int value);
  bool setFloat(const std::string& key, float value);
  bool setString(const std::string& key, const std::string& value);

  // Copies the write-ahead log into the database and truncates it. Automatic checkpoints are
  // off (one stalls the committing frame for ~10 ms), so the engine calls this at each scene load.
  bool checkpoint();
  // Checkpoints made so far, for the check that a scene load makes exactly one.
  std::uint64_t checkpointCount() const { return checkpoints_; }

  const std::filesystem::path& file() const { return file_; }

private:
  enum class ValueType { Int = 0, Float = 1, String = 2 };
  struct StatementDeleter {
    void operator()(sqlite3_stmt* statement) const;
  };
  using Statement = std::unique_ptr<sqlite3_stmt, StatementDeleter>;

  KeyValueStore(std::filesystem::path file, sqlite3* db, Statement get, Statement set);

  // Steps the get statement onto the key's row of that type; false when there is none.
  // The caller holds the lock and resets the statement after reading the row.
  bool findRow(const std::string& key, ValueType type);
  // Whether the found row's value is of that SQLite storage class; else one warning naming the key.
  bool holds(const std::string& key, int storageClass, const char* expected);
  // Binds key and type beside the value the caller bound (bindResult) and commits.
  bool write(const std::string& key, ValueType type, int bindResult);
  void warn(const std::string& what) const;

  std::filesystem::path file_;
  sqlite3* db_;
  Statement get_;
  Statement set_;
  std::mutex mutex_;
  std::set<std::string> wrongKindWarned_;  // keys whose stored value was of the wrong kind, warned of
  std::atomic<std::uint64_t> checkpoints_ = 0;
};

}  // namespace sl
