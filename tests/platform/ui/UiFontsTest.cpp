/*
 * Tests which font the UI ends up with: the first usable file of a list, or the built-in font when
 * none is, and then which of the loaded sizes serves a given text size.
 */
#include <imgui.h>

#include <filesystem>

#include <gtest/gtest.h>

#include "platform/ui/UiFonts.h"
#include "testing/EngineFixture.h"

namespace sl::testing {
namespace {

// Font loading needs an ImGui context but no window.
class UiFontsTest : public ::testing::Test {
protected:
  // Each test gets a fresh context, and a UiFonts local to the test is gone before the destructor
  // ends it.
  UiFontsTest() { ImGui::CreateContext(); }
  ~UiFontsTest() override { ImGui::DestroyContext(); }
  TempFolder folder_;
  LogCapture log_;
};

TEST_F(UiFontsTest, FallsBackToTheBuiltInFontPastMissingAndBrokenFiles) {
  // The file exists and has the right extension, so only its content can give it away.
  folder_.write("fonts/Broken.ttf", "<html>not a font</html>");
  UiFonts fonts;
  fonts.load({folder_.path() / "fonts" / "Missing.ttf", folder_.path() / "fonts" / "Broken.ttf"});
  EXPECT_EQ(fonts.source(), "built-in");
  const std::string broken = (folder_.path() / "fonts" / "Broken.ttf").string();
  EXPECT_TRUE(log_.contains("UI font " + broken + " is not a TrueType or OpenType file; trying the next"));
  // No renderer is running to build the font atlas, so the test does it before picking.
  ASSERT_TRUE(ImGui::GetIO().Fonts->Build());
  EXPECT_NE(fonts.pick(10.f), nullptr);
}

TEST_F(UiFontsTest, PicksTheSizeClosestAboveTheTextsAndTheLargestBeyond) {
  const std::filesystem::path dejavu = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
  if (!std::filesystem::exists(dejavu)) GTEST_SKIP() << "fonts-dejavu-core is not installed";
  UiFonts fonts;
  fonts.load({dejavu});
  EXPECT_EQ(fonts.source(), dejavu.string());
  ASSERT_TRUE(ImGui::GetIO().Fonts->Build());
  EXPECT_FLOAT_EQ(fonts.pick(12.f)->FontSize, 18.f);
  EXPECT_FLOAT_EQ(fonts.pick(18.f)->FontSize, 18.f);
  // Nothing between 30 and 36 is loaded, so the next size up serves; 200 is beyond them all and
  // gets the largest.
  EXPECT_FLOAT_EQ(fonts.pick(30.f)->FontSize, 36.f);
  EXPECT_FLOAT_EQ(fonts.pick(200.f)->FontSize, 72.f);
}

}  // namespace
}  // namespace sl::testing
