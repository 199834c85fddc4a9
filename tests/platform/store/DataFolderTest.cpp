/*
 * Checks how the folder for saved data is chosen: a given override first, then an absolute
 * XDG_DATA_HOME, then a folder under HOME. The tests change real environment variables, so the
 * fixture keeps both and restores them, and all folders are made inside a temporary one.
 */
#include "platform/store/DataFolder.h"

#include <gtest/gtest.h>

#include <cstdlib>

#include "platform/engine/Log.h"
#include "testing/EngineFixture.h"

namespace sl {
namespace {

// Restores an environment variable when the test ends.
class SavedVariable {
public:
  explicit SavedVariable(const char* name) : name_(name) {
    // The value is copied because a later setenv may invalidate the pointer getenv returned.
    if (const char* value = std::getenv(name)) value_ = value;
  }
  ~SavedVariable() {
    // A variable that was not set is removed again, since unset and empty are different states.
    if (value_) setenv(name_, value_->c_str(), 1);
    else unsetenv(name_);
  }

private:
  const char* name_;
  std::optional<std::string> value_;
};

class DataFolderTest : public ::testing::Test {
protected:
  SavedVariable home{"HOME"};
  SavedVariable xdg{"XDG_DATA_HOME"};
  testing::TempFolder folder;
};

TEST_F(DataFolderTest, EmptyOrRelativeDataHomeFallsBackToTheHomeFolder) {
  setenv("HOME", folder.path().c_str(), 1);
  for (const char* value : {"", "relative/data", "."}) {
    SCOPED_TRACE(std::string("XDG_DATA_HOME=\"") + value + "\"");
    setenv("XDG_DATA_HOME", value, 1);
    std::optional<std::filesystem::path> data = DataFolder::resolve(std::nullopt);
    ASSERT_TRUE(data);
    EXPECT_EQ(*data, folder.path() / ".local/share/Sightline/sightline");
    EXPECT_TRUE(std::filesystem::is_directory(*data));
    // The fallback also removes the unusable variable from the process, so each round has to set
    // it anew.
    EXPECT_EQ(std::getenv("XDG_DATA_HOME"), nullptr);
  }
}

TEST_F(DataFolderTest, AbsoluteDataHomeIsUsed) {
  setenv("HOME", (folder.path() / "home").c_str(), 1);
  setenv("XDG_DATA_HOME", (folder.path() / "xdg").c_str(), 1);
  std::optional<std::filesystem::path> data = DataFolder::resolve(std::nullopt);
  ASSERT_TRUE(data);
  EXPECT_EQ(*data, folder.path() / "xdg/Sightline/sightline");
  EXPECT_TRUE(std::filesystem::is_directory(*data));
}

TEST_F(DataFolderTest, OverrideIsCreatedAndWins) {
  setenv("XDG_DATA_HOME", (folder.path() / "xdg").c_str(), 1);
  std::optional<std::filesystem::path> data = DataFolder::resolve(folder.path() / "given/data");
  ASSERT_TRUE(data);
  EXPECT_EQ(*data, folder.path() / "given/data");
  EXPECT_TRUE(std::filesystem::is_directory(*data));
  // With an override the XDG folder must not even be created.
  EXPECT_FALSE(std::filesystem::exists(folder.path() / "xdg"));
}

TEST_F(DataFolderTest, AFolderThatCannotBeMadeIsReportedOnOneLine) {
  folder.write("file", "not a folder");
  LogCapture log;
  // The parent is a regular file, so creating the folder must fail. The line break in the name has
  // to appear in the log as a backslash and an 'n', keeping the message on one line.
  EXPECT_FALSE(DataFolder::resolve(folder.path() / "file" / "line one\nline two"));
  ASSERT_EQ(log.lines().size(), 1u);
  EXPECT_EQ(log.lines()[0].text.find('\n'), std::string::npos) << log.lines()[0].text;
  EXPECT_NE(log.lines()[0].text.find("line one\\nline two"), std::string::npos) << log.lines()[0].text;
}

}  // namespace
}  // namespace sl
