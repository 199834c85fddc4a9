/*
 * Runs the level picture painter as a separate process to check that a seed repeats its output
 * byte for byte, and checks that the pictures named by the shipped level list exist in the
 * expected size. The first test paints into temporary folders; the second reads the shipped
 * content and the build's sprite folder.
 */
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>

#include <gtest/gtest.h>

#include "level/LevelManager.h"
#include "platform/engine/Content.h"
#include "platform/render/Image.h"
#include "testing/EngineFixture.h"

namespace sl::testing {
namespace {

// A failed assertion leaves only this helper, and the calling test goes on.
void paint(const std::filesystem::path& folder, int seed) {
  std::string command = std::string(LEVELART_PATH) + " --seed " + std::to_string(seed) + " --out " + folder.string();
  ASSERT_EQ(std::system(command.c_str()), 0) << command;
}

// A file that cannot be opened yields an empty string. Two missing pictures would therefore
// compare equal, but the comparison with the other seed then fails.
std::string bytesOf(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

TEST(LevelPictures, SameSeedPaintsTheSameBytesAndAnotherSeedOtherPictures) {
  TempFolder first, second, other;
  paint(first.path(), 3);
  paint(second.path(), 3);
  paint(other.path(), 4);
  for (int level = 1; level <= 10; ++level) {
    std::string name = "Level" + std::to_string(level) + ".png";
    SCOPED_TRACE(name);
    EXPECT_EQ(bytesOf(first.path() / name), bytesOf(second.path() / name));
    EXPECT_NE(bytesOf(first.path() / name), bytesOf(other.path() / name));
  }
}

// Every level of the shipped list names a picture the build painted.
TEST(LevelPictures, EveryShippedLevelHasItsPicture) {
  // The asset types have to be known before the list is loaded, and the caches are cleared so that
  // nothing loaded from another folder is returned.
  registerAsset<LevelList>();
  registerAsset<LevelManager>();
  Content::setDirectory(std::filesystem::path(SIGHTLINE_SOURCE_DIR) / "content");
  Content::clearCaches();
  auto list = std::dynamic_pointer_cast<LevelManager>(Content::asset("LevelManager"));
  ASSERT_TRUE(list);
  ASSERT_FALSE(list->levels.empty());
  for (const auto& level : list->levels) {
    SCOPED_TRACE(level.name);
    std::filesystem::path file = std::filesystem::path(SIGHTLINE_GENERATED_SPRITES_DIR) / (level.levelImg + ".png");
    ASSERT_TRUE(std::filesystem::exists(file)) << file;
    Image picture = Image::loadPng(file);
    EXPECT_EQ(picture.width(), 256);
    EXPECT_EQ(picture.height(), 160);
  }
}

}  // namespace
}  // namespace sl::testing
