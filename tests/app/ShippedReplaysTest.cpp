#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <sstream>
#include <vector>

#include "app/GameRuntime.h"
#include "app/ReplayPlayer.h"
#include "app/ReplaySession.h"
#include "app/TempRoot.h"
#include "platform/engine/Engine.h"

namespace sl {
namespace {

std::vector<std::filesystem::path> shippedReplays() {
  std::vector<std::filesystem::path> files;
  for (const auto& entry :
       std::filesystem::directory_iterator(std::filesystem::path(SIGHTLINE_APP_TESTS_DIR) / ".." / "replays"))
    if (entry.path().extension() == ".replay") files.push_back(entry.path());
  std::sort(files.begin(), files.end());
  return files;
}

// The recorded runs are regression tests across builds: the same content must play the same
// way. A change of behaviour shows here as a divergence; one made on purpose is recorded again
// with scripts/record-replays.sh.
TEST(ShippedReplaysTest, EveryRecordedRunPlaysBackAsRecorded) {
  const std::vector<std::filesystem::path> files = shippedReplays();
  ASSERT_GE(files.size(), 10u) << "a run of every shipped level";
  for (const std::filesystem::path& file : files) {
    SCOPED_TRACE(file.filename().string());
    const ReplayFile replay = ReplayFile::load(file);
    TempRoot data("sightline-shipped-replay");
    GameRuntime runtime({std::nullopt, replay.header.seed});
    ASSERT_TRUE(runtime.openStore(data.path()));
    if (std::optional<std::string> refused = ReplayPlayer::refusal(replay.header, false))
      FAIL() << *refused << "; record the runs again with scripts/record-replays.sh";
    Engine engine;
    std::ostringstream out;
    EXPECT_EQ(ReplaySession::playHeadless(engine, replay, out), std::nullopt);
    EXPECT_EQ(engine.service<ReplayPlayer>().steps(), replay.steps);
  }
}

}  // namespace
}  // namespace sl
