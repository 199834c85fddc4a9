/*
 * Checks how clips are looked up by name across an ordered list of folders, and how clips added in
 * code, unsuitable names and broken files are treated. The WAV files hold silence, so their frame
 * count serves as the mark that tells which file was decoded.
 */
#include <gtest/gtest.h>

#include "TestClips.h"
#include "platform/audio/ClipLibrary.h"
#include "testing/ContentFolder.h"

namespace sl::testing {
namespace {

// A 16-bit mono WAV of `frames` silent frames.
std::string silentWav(std::uint32_t frames) {
  std::string out = "RIFF";
  auto put = [&](std::uint32_t v, int bytes) {
    for (int i = 0; i < bytes; ++i) out.push_back(static_cast<char>(v >> (8 * i)));
  };
  // The RIFF size leaves out its own 8-byte header: 4 for WAVE, 24 for the format chunk and 8 for
  // the data header make 36, so 100 frames give 236.
  put(36 + frames * 2, 4);
  out += "WAVEfmt ";
  put(16, 4);
  put(1, 2);
  put(1, 2);
  put(1000, 4);
  put(2000, 4);
  put(2, 2);
  put(16, 2);
  out += "data";
  put(frames * 2, 4);
  out.append(frames * 2, '\0');
  return out;
}

TEST(ClipLibrary, EarlierFoldersWinAndClipsDecodeOnce) {
  TempFolder content, generated;
  content.write("Shot.wav", silentWav(100));
  generated.write("Shot.wav", silentWav(200));
  generated.write("Step.wav", silentWav(300));
  ClipLibrary library({content.path(), generated.path()});
  EXPECT_EQ(library.find("Shot")->frames(), 100u);
  EXPECT_EQ(library.find("Step")->frames(), 300u);
  // Compares pointers, so a second decode of the same file would fail here even with equal
  // samples.
  EXPECT_EQ(library.find("Step"), library.find("Step"));
  EXPECT_EQ(library.find("Missing"), nullptr);
  EXPECT_EQ(library.names(), (std::vector<std::string>{"Shot", "Step"}));
}

TEST(ClipLibrary, ClipsMadeInCodeComeFirst) {
  TempFolder folder;
  folder.write("Beep.wav", silentWav(10));
  ClipLibrary library({folder.path()});
  ClipPtr made = toneClip("Beep", 0.25f);
  library.add(made);
  // The file would also be found under this name; only the identity of the pointer shows that the
  // added clip won.
  EXPECT_EQ(library.find("Beep"), made);
}

TEST(ClipLibrary, NamesAreNeverPaths) {
  TempFolder root;
  root.write("outside.wav", silentWav(10));
  root.write("sounds/inside.wav", silentWav(10));
  ClipLibrary library({root.path() / "sounds"});
  EXPECT_NE(library.find("inside"), nullptr);
  // The file does exist one level up, so simply joining folder and name would find it.
  EXPECT_EQ(library.find("../outside"), nullptr);
  EXPECT_EQ(library.find(""), nullptr);
}

TEST(ClipLibrary, BrokenFileIsReportedByName) {
  TempFolder folder;
  folder.write("Broken.wav", "not a wave");
  ClipLibrary library({folder.path()});
  try {
    // A missing name gives null, but a file that is present and unreadable as a wave throws.
    library.find("Broken");
    ADD_FAILURE() << "decoded a broken file";
  } catch (const std::runtime_error& error) {
    EXPECT_EQ(std::string(error.what()), (folder.path() / "Broken.wav").string() + ": is not a RIFF WAVE file");
  }
}

TEST(ClipLibrary, GameLibraryFollowsTheContentFolder) {
  {
    ContentFolder content;
    content.write("sounds/GunShot.wav", silentWav(42));
    EXPECT_EQ(ClipLibrary::game().find("GunShot")->frames(), 42u);  // content overrides the generated clip
  }
  // The content folder is gone after the inner scope, so the same call must now reach the
  // generated clip and not return the 42-frame one decoded before.
  EXPECT_GT(ClipLibrary::game().find("GunShot")->frames(), 42u);
}

}  // namespace
}  // namespace sl::testing
