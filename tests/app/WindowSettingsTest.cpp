/*
 * Checks how window settings are read from and written to a JSON file. Loading gives usable
 * settings in each case here: a missing file means the defaults and silence, while a broken file
 * or something that is not a file means the default size and exactly one log line. Saving must
 * replace an older file, leave no temporary file behind, and report failure by its result and a
 * log line. Each test works in its own temporary folder and starts capturing the log before the
 * call whose lines it counts.
 */
#include <gtest/gtest.h>

#include "app/WindowSettings.h"
#include "testing/EngineFixture.h"
#include "testing/SpecialFiles.h"

namespace sl::testing {
namespace {

TEST(WindowSettings, MissingFileGivesTheDefaultSizeSilently) {
  TempFolder folder;
  LogCapture log;
  const WindowSettings settings = WindowSettings::load(folder.path() / WindowSettings::fileName);
  EXPECT_EQ(settings.size, WindowSettings{}.size);
  EXPECT_FALSE(settings.fullscreen);
  EXPECT_TRUE(log.lines().empty());
}

// Something other than a file in the settings' place is named on one line and never opened to
// wait on; the window opens at the default size, and saving leaves the thing alone or replaces
// it with a real file.
TEST(WindowSettings, AFifoAFolderOrADeviceGivesTheDefaultSizeAfterOneLine) {
  for (const SpecialFile& special : specialFiles()) {
    SCOPED_TRACE(special.name);
    // A new folder for each kind, since they all take the same file name.
    TempFolder folder;
    const std::filesystem::path file = folder.path() / WindowSettings::fileName;
    special.make(file);
    LogCapture log;
    // Opening a FIFO for reading blocks until a writer comes, so a load that did so would hang the
    // test, not fail it.
    const WindowSettings settings = WindowSettings::load(file);
    EXPECT_EQ(settings.size, WindowSettings{}.size);
    ASSERT_EQ(log.lines().size(), 1u);
    EXPECT_NE(log.lines()[0].text.find(file.string() + ": " + special.kind + ", not a regular file"), std::string::npos)
        << log.lines()[0].text;
    // Drops the line from loading, so that whatever is found next came from saving.
    log.clear();
    WindowSettings{}.save(file);
    EXPECT_TRUE(log.lines().empty()) << log.lines()[0].text;
  }
}

TEST(WindowSettings, SavedSizeAndFullscreenReadBackAndReplaceAnOlderFile) {
  TempFolder folder;
  const std::filesystem::path file = folder.path() / WindowSettings::fileName;
  WindowSettings first;
  first.size = {800, 600};
  ASSERT_TRUE(first.save(file));
  WindowSettings second;
  // Differs from the first size in both numbers, so a value left over from the older file would
  // show.
  second.size = {1920, 1080};
  second.fullscreen = true;
  ASSERT_TRUE(second.save(file));

  const WindowSettings read = WindowSettings::load(file);
  EXPECT_EQ(read.size, glm::ivec2(1920, 1080));
  EXPECT_TRUE(read.fullscreen);
  EXPECT_FALSE(std::filesystem::exists(folder.path() / "window.json.tmp"));
}

TEST(WindowSettings, UnwritableFolderIsAWarningNotACrash) {
  TempFolder folder;
  LogCapture log;
  // The parent folder is never created, so there is nowhere to write the file.
  EXPECT_FALSE(WindowSettings{}.save(folder.path() / "no-such-folder" / WindowSettings::fileName));
  // Stops the test on an empty log, because front() on an empty vector is undefined.
  ASSERT_FALSE(log.lines().empty());
  EXPECT_NE(log.lines().front().text.find("no-such-folder"), std::string::npos);
}

// One malformed settings file: its text, and a piece of the warning that must come of it.
struct BrokenFile {
  const char* name;
  const char* text;
  const char* says;  // what the warning must point at
};

// Test listings show the case by name.
void PrintTo(const BrokenFile& c, std::ostream* out) { *out << c.name; }

class BrokenWindowSettingsTest : public ::testing::TestWithParam<BrokenFile> {};

TEST_P(BrokenWindowSettingsTest, GiveTheDefaultSizeAfterAWarningNamingFileAndProblem) {
  TempFolder folder;
  folder.write(WindowSettings::fileName, GetParam().text);
  LogCapture log;
  const WindowSettings settings = WindowSettings::load(folder.path() / WindowSettings::fileName);
  EXPECT_EQ(settings.size, WindowSettings{}.size);
  EXPECT_FALSE(settings.fullscreen);
  const std::vector<LogLine> lines = log.lines();
  // Exactly one line is required, which also makes the lines[0] reads below valid.
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_EQ(lines[0].level, LogLevel::Warning);
  EXPECT_NE(lines[0].text.find(WindowSettings::fileName), std::string::npos) << lines[0].text;
  EXPECT_NE(lines[0].text.find(GetParam().says), std::string::npos) << lines[0].text;
}

// The expected pieces begin with the path of the field at fault where there is one. In TooSmall
// the width 0 lies under the lower bound of 320, so the warning must hold "/width: expected 320 to
// 16384, got 0". The height in Huge, 99999999999, is also beyond a 32-bit int, whose largest value
// is 2147483647.
INSTANTIATE_TEST_SUITE_P(
    Cases, BrokenWindowSettingsTest,
    ::testing::Values(
        BrokenFile{"NotJson", "{\"width\": 800,", "parse error"},
        BrokenFile{"NotAnObject", "[800, 600]", "expected an object"},
        BrokenFile{"MissingHeight", R"({"width": 800})", "/height: missing"},
        BrokenFile{"WidthAsText", R"({"width": "wide", "height": 600})", "/width: expected a whole number"},
        BrokenFile{"FractionalWidth", R"({"width": 800.5, "height": 600})", "/width"},
        BrokenFile{"TooSmall", R"({"width": 0, "height": 600})", "/width: expected 320 to 16384, got 0"},
        BrokenFile{"Huge", R"({"width": 800, "height": 99999999999})", "/height"},
        BrokenFile{"FullscreenAsNumber", R"({"width": 800, "height": 600, "fullscreen": 1})", "/fullscreen"}),
    [](const ::testing::TestParamInfo<BrokenFile>& row) { return std::string(row.param.name); });

}  // namespace
}  // namespace sl::testing
