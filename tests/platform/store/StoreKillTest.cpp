#include <gtest/gtest.h>
#include <poll.h>
#include <sqlite3.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <csignal>
#include <map>
#include <random>
#include <thread>

#include "platform/engine/Log.h"
#include "platform/store/KeyValueStore.h"
#include "testing/EngineFixture.h"

namespace sl {
namespace {

// Write number n goes to one of a few keys with a type that cycles, so keys are overwritten
// and change type as the run goes on.
constexpr int keyCount = 20;
std::string keyOf(int n) { return "Key" + std::to_string(n % keyCount); }

bool writeNumber(KeyValueStore& store, int n) {
  switch (n % 3) {
    case 0: return store.setInt(keyOf(n), n);
    case 1: return store.setFloat(keyOf(n), static_cast<float>(n) + 0.5f);
    default: return store.setString(keyOf(n), "value " + std::to_string(n));
  }
}

bool holdsNumber(KeyValueStore& store, int n) {
  switch (n % 3) {
    case 0: return store.getInt(keyOf(n)) == n;
    case 1: return store.getFloat(keyOf(n)) == static_cast<float>(n) + 0.5f;
    default: return store.getString(keyOf(n)) == "value " + std::to_string(n);
  }
}

// The child writes numbers from first on and reports each acknowledged one on the pipe,
// until it is killed.
[[noreturn]] void writeUntilKilled(const std::filesystem::path& file, int first, int pipe) {
  prctl(PR_SET_PDEATHSIG, SIGKILL);
  auto store = KeyValueStore::open(file);
  if (!store) _exit(3);
  for (int n = first;; ++n) {
    if (!writeNumber(*store, n)) _exit(4);
    if (write(pipe, &n, sizeof n) != sizeof n) _exit(5);
  }
}

std::string integrityCheck(const std::filesystem::path& file) {
  sqlite3* db = nullptr;
  std::string result = "cannot open";
  if (sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READWRITE, nullptr) == SQLITE_OK) {
    sqlite3_stmt* statement = nullptr;
    result = sqlite3_errmsg(db);
    if (sqlite3_prepare_v2(db, "PRAGMA integrity_check", -1, &statement, nullptr) == SQLITE_OK &&
        sqlite3_step(statement) == SQLITE_ROW)
      result = reinterpret_cast<const char*>(sqlite3_column_text(statement, 0));
    sqlite3_finalize(statement);
  }
  sqlite3_close(db);
  return result;
}

TEST(StoreKill, EveryAcknowledgedWriteSurvivesSigkill) {
  testing::TempFolder folder;
  const std::filesystem::path file = folder.path() / "prefs.sqlite3";
  const unsigned seed = std::random_device{}();
  SCOPED_TRACE("seed " + std::to_string(seed));
  std::mt19937 random(seed);
  std::uniform_int_distribution<int> killAfterMicroseconds(0, 30000);

  LogCapture log;
  std::map<int, int> lastAcknowledged;  // key index -> number
  int next = 0;
  for (int round = 0; round < 5; ++round) {
    SCOPED_TRACE("round " + std::to_string(round));
    int fds[2];
    ASSERT_EQ(pipe(fds), 0);
    pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      close(fds[0]);
      writeUntilKilled(file, next, fds[1]);
    }
    close(fds[1]);

    // Kill at a random moment once the child is writing.
    pollfd ready{fds[0], POLLIN, 0};
    ASSERT_EQ(poll(&ready, 1, 10000), 1) << "the child never acknowledged a write";
    std::this_thread::sleep_for(std::chrono::microseconds(killAfterMicroseconds(random)));
    ASSERT_EQ(kill(child, SIGKILL), 0);
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFSIGNALED(status)) << "the child exited with " << WEXITSTATUS(status);

    int acknowledged = 0;
    int n = 0;
    while (read(fds[0], &n, sizeof n) == sizeof n) {
      lastAcknowledged[n % keyCount] = n;
      ++acknowledged;
    }
    close(fds[0]);
    ASSERT_GT(acknowledged, 0);
    // The write in flight when the child died may have committed without being acknowledged.
    const int inFlight = n + 1;
    next = inFlight + 1;

    ASSERT_EQ(integrityCheck(file), "ok");
    auto store = KeyValueStore::open(file);
    ASSERT_TRUE(store);
    for (auto [key, number] : lastAcknowledged) {
      bool overwrittenInFlight = key == inFlight % keyCount && holdsNumber(*store, inFlight);
      if (overwrittenInFlight) lastAcknowledged[key] = inFlight;
      EXPECT_TRUE(overwrittenInFlight || holdsNumber(*store, number)) << "lost write " << number;
    }
  }
}

}  // namespace
}  // namespace sl
