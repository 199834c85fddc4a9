// A stored row as a damaged or hand-edited store file may hold it: any type tag, any SQLite value,
// read back through every typed getter.
#include <sqlite3.h>

#include <fuzzer/FuzzedDataProvider.h>

#include <cstddef>
#include <cstdint>
#include <string>

#include "FuzzFolder.h"
#include "platform/engine/Log.h"
#include "platform/store/KeyValueStore.h"

namespace {

// Empties the prefs table first, so a row left by the previous input cannot affect this one. The
// numbers drawn here and the string that takes all remaining bytes together decide the single row
// stored under 'Key'.
void insertRow(const std::filesystem::path& file, FuzzedDataProvider& input) {
  sqlite3* db = nullptr;
  if (sqlite3_open(file.c_str(), &db) != SQLITE_OK) std::abort();
  sqlite3_exec(db, "DELETE FROM prefs", nullptr, nullptr, nullptr);
  sqlite3_stmt* insert = nullptr;
  sqlite3_prepare_v2(db, "INSERT INTO prefs(key, type, value) VALUES('Key', ?1, ?2)", -1, &insert, nullptr);
  // The tag and the kind of value are drawn independently, so they may disagree: tag 0 can sit
  // beside a blob.
  sqlite3_bind_int(insert, 1, input.ConsumeIntegralInRange(0, 2));
  switch (input.ConsumeIntegralInRange(0, 3)) {
    case 0: sqlite3_bind_int64(insert, 2, input.ConsumeIntegral<std::int64_t>()); break;
    case 1: sqlite3_bind_double(insert, 2, input.ConsumeFloatingPoint<double>()); break;
    case 2: {
      const std::string text = input.ConsumeRemainingBytesAsString();
      // SQLITE_TRANSIENT makes SQLite copy the bytes now; the string is gone by the time
      // sqlite3_step runs.
      sqlite3_bind_text(insert, 2, text.data(), static_cast<int>(text.size()), SQLITE_TRANSIENT);
      break;
    }
    default: {
      const std::string bytes = input.ConsumeRemainingBytesAsString();
      sqlite3_bind_blob(insert, 2, bytes.data(), static_cast<int>(bytes.size()), SQLITE_TRANSIENT);
    }
  }
  sqlite3_step(insert);
  sqlite3_finalize(insert);
  sqlite3_close(db);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  sl::Log::setEchoToStderr(false);
  const std::filesystem::path file = sl::fuzz::scratch() / "prefs.sqlite3";
  // Runs once per process, on the first input. insertRow's SQL relies on the prefs table already
  // being in this file.
  static bool created = [&] { return sl::KeyValueStore::open(file) != nullptr; }();
  if (!created) std::abort();
  FuzzedDataProvider input(data, size);
  insertRow(file, input);
  auto store = sl::KeyValueStore::open(file);
  if (!store) std::abort();
  // The results are ignored: an input counts as a finding only when a getter crashes or trips a
  // sanitizer.
  store->getInt("Key");
  store->getFloat("Key");
  store->getString("Key");
  return 0;
}
