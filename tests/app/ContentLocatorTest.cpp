/*
 * Checks where the content folder is looked for and which scene its settings name first. Content's
 * directory is shared by the tests in a process, so those that read settings set it themselves,
 * and the ones that point it at a temporary folder set it back afterwards.
 */
#include <gtest/gtest.h>

#include "app/ContentLocator.h"
#include "platform/engine/Content.h"
#include "platform/engine/ContentError.h"
#include "testing/EngineFixture.h"

namespace sl::testing {
namespace {

const std::filesystem::path kSourceContent = std::filesystem::path(SIGHTLINE_SOURCE_DIR) / "content";

TEST(ContentLocatorTest, CommandLineThenBesideTheExecutableThenTheSourceTree) {
  TempFolder installed;
  installed.write("content/settings.json", "{}");
  TempFolder bare;
  // The first match wins: the given path comes back although an installed folder is there too, and
  // although this test did not create /mods/x.
  EXPECT_EQ(ContentLocator::find(std::filesystem::path("/mods/x"), installed.path()), "/mods/x");
  EXPECT_EQ(ContentLocator::find(std::nullopt, installed.path()), installed.path() / "content");
  EXPECT_EQ(ContentLocator::find(std::nullopt, bare.path()), kSourceContent);
  EXPECT_EQ(ContentLocator::find(std::nullopt, std::nullopt), kSourceContent);
}

TEST(ContentLocatorTest, TheGameStartsInTheMainMenu) {
  Content::setDirectory(kSourceContent);
  EXPECT_EQ(ContentLocator::firstScene(), "MainMenu");
}

struct BadSettings {
  const char* name;
  const char* text;  // null: no settings file
  const char* message;
};

class BadSettingsTest : public ::testing::TestWithParam<BadSettings> {};

TEST_P(BadSettingsTest, NameTheFileAndTheKey) {
  TempFolder content;
  // The row with null text leaves the folder empty, which is the missing-file case.
  if (GetParam().text) content.write("settings.json", GetParam().text);
  Content::setDirectory(content.path());
  try {
    ContentLocator::firstScene();
    // Reached only if firstScene did not throw; without it a missing error would pass unnoticed.
    ADD_FAILURE() << "no error";
  } catch (const ContentError& error) {
    // The file is named from the content folder down, not by the temporary folder's real path.
    EXPECT_EQ(error.file(), "content/settings.json");
    EXPECT_NE(std::string(error.what()).find(GetParam().message), std::string::npos) << error.what();
  }
  // Without this, later tests would still point at this row's temporary folder.
  Content::setDirectory(kSourceContent);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, BadSettingsTest,
    ::testing::Values(BadSettings{"MissingFile", nullptr, "no such file"},
                      BadSettings{"Malformed", "{\"firstScene\": ", "malformed JSON"},
                      BadSettings{"NoFirstScene", "{}", "/firstScene: expected the name"},
                      BadSettings{"NumberForName", "{\"firstScene\": 3}", "/firstScene: expected the name"},
                      BadSettings{"NameLeavesContent", "{\"firstScene\": \"../x\"}", "/firstScene: \"../x\""}),
    [](const auto& row) { return std::string(row.param.name); });

}  // namespace
}  // namespace sl::testing
