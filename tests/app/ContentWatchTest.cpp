/*
 * Drives ContentWatch against real files and a loaded scene: a file is rewritten, the interval is
 * waited out, poll is called, and the scene load count tells whether a reload took place. The
 * order matters, since a poll before the interval has passed reloads nothing even when a file has
 * changed.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>
#include <thread>

#include "app/ContentWatch.h"
#include "platform/engine/Console.h"
#include "platform/engine/Content.h"
#include "platform/fps/SceneReload.h"
#include "testing/ContentFolder.h"
#include "testing/EngineFixture.h"

namespace sl::testing {
namespace {

class ContentWatchTest : public EngineTest {
protected:
  ContentWatchTest() {
    addSceneReloadCommand();
    content_.write("scenes/Yard.json", R"({"objects": [{"template": "Post"}]})");
    writePost(1);
    engine().scenes().load("Yard");
    frames(1);
  }
  // x sets both the position and the seconds by which the file time is pushed forward, so later
  // calls in a test need a larger x: 1 and then 2 gives times at least a second apart.
  void writePost(int x) const {
    content_.write("templates/Post.json", R"({"name": "Post", "position": [)" + std::to_string(x) + R"(, 0, 0]})");
    // Filesystems that keep whole seconds would hide a rewrite made in the same one.
    const auto path = Content::directory() / "templates/Post.json";
    std::filesystem::last_write_time(path, std::filesystem::last_write_time(path) + std::chrono::seconds(x));
  }
  // Looks the object up by name at each call, so after a reload it reads the one in the scene now
  // loaded.
  float postX() { return Console::resolve(engine(), "Post").transform().position().x; }
  void waitOneInterval() { std::this_thread::sleep_for(ContentWatch::kInterval + std::chrono::milliseconds(20)); }

  // The order counts: console_ uses out_, and watch_ is given console_. Members are also built
  // before the constructor's body runs, so the watch exists before the scene's files are written,
  // and its first look must not take them for a change.
  ContentFolder content_;
  std::ostringstream out_;
  ConsoleContext console_{engine(), [this](int n) { frames(n); }, kStep, out_};
  ContentWatch watch_{console_};
};

TEST_F(ContentWatchTest, AChangedTemplateReloadsTheSceneOnceAtTheNextLook) {
  const uint64_t loads = engine().scenes().loadCount();
  waitOneInterval();
  watch_.poll();
  EXPECT_EQ(engine().scenes().loadCount(), loads) << "nothing changed";

  writePost(2);
  watch_.poll();
  EXPECT_EQ(engine().scenes().loadCount(), loads) << "looked again before its interval";
  waitOneInterval();
  watch_.poll();
  EXPECT_EQ(engine().scenes().loadCount(), loads + 1);
  EXPECT_FLOAT_EQ(postX(), 2.f);
  EXPECT_TRUE(log().contains("Changed: content/templates/Post.json"));

  waitOneInterval();
  watch_.poll();
  EXPECT_EQ(engine().scenes().loadCount(), loads + 1) << "the reload read the file as it is";
}

TEST_F(ContentWatchTest, ABrokenFileKeepsTheSceneAndIsTriedAgainOnlyOnceItChangesAgain) {
  const uint64_t loads = engine().scenes().loadCount();
  content_.write("templates/Post.json", R"({"name": "Post", "position": [)");
  const auto path = Content::directory() / "templates/Post.json";
  // Five seconds sets this time apart from the fixture's file, written with 1, and the later
  // writePost(9) lands beyond it.
  std::filesystem::last_write_time(path, std::filesystem::last_write_time(path) + std::chrono::seconds(5));
  waitOneInterval();
  watch_.poll();
  EXPECT_FLOAT_EQ(postX(), 1.f) << "the running scene stays";
  waitOneInterval();
  // Drops the line from the first attempt, so one found below could come only from the second
  // look.
  log().clear();
  watch_.poll();
  EXPECT_FALSE(log().contains("Changed: content/templates/Post.json")) << "not tried again unchanged";
  writePost(9);
  waitOneInterval();
  watch_.poll();
  EXPECT_FLOAT_EQ(postX(), 9.f);
  // One load for the repaired file; the failed attempt added none.
  EXPECT_EQ(engine().scenes().loadCount(), loads + 1);
}

}  // namespace
}  // namespace sl::testing
