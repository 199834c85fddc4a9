/*
 * Opens a log file in a folder already holding older logs, writes through Log and checks both the
 * new file's text and which files are left. Lines reach the file only between open and close.
 */
#include "app/LogFile.h"

#include <fstream>
#include <iterator>

#include <gtest/gtest.h>

#include "platform/engine/Log.h"
#include "testing/EngineFixture.h"

namespace sl::testing {
namespace {

std::string contentsOf(const std::filesystem::path& file) {
  std::ifstream in(file);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

TEST(LogFileTest, EveryLineGoesToTheRunsFileAndOnlyTheNewestRunsAreKept) {
  TempFolder data;
  // Seven old logs, numbered 00 to 06, whose names sort by age.
  for (int old = 0; old < 7; ++old)
    data.write("logs/sightline-2000-01-0" + std::to_string(old) + "-000000.log", "old\n");
  data.write("logs/notes.txt", "not a log");
  std::optional<std::filesystem::path> file = LogFile::open(data.path());
  ASSERT_TRUE(file);
  Log::info("Level Up");
  Log::warning("something odd");
  LogFile::close();
  Log::info("after the file closed");
  // A warning gains a prefix, an info line none, and the line logged after close is absent.
  EXPECT_EQ(contentsOf(*file), "Level Up\nwarning: something odd\n");
  int logs = 0;
  for (const auto& entry : std::filesystem::directory_iterator(data.path() / "logs"))
    logs += entry.path().extension() == ".log";
  // The file just opened counts towards the limit, and notes.txt, not being a log, is neither
  // counted nor removed.
  EXPECT_EQ(logs, LogFile::kept);
  EXPECT_FALSE(std::filesystem::exists(data.path() / "logs/sightline-2000-01-00-000000.log"));
  EXPECT_TRUE(std::filesystem::exists(data.path() / "logs/sightline-2000-01-06-000000.log"));
  EXPECT_TRUE(std::filesystem::exists(data.path() / "logs/notes.txt"));
}

}  // namespace
}  // namespace sl::testing
