/*
 * Runs the sound generator as a separate program and checks what it writes. One test compares
 * folders byte by byte, so that equal seeds must give equal files; the other reads the generated
 * folder through ClipLibrary and checks the length, loudness and peak of each clip in its table.
 */
#include <cmath>
#include <cstdlib>
#include <fstream>

#include <gtest/gtest.h>

#include "platform/audio/ClipDecoder.h"
#include "platform/audio/ClipLibrary.h"
#include "testing/EngineFixture.h"

namespace sl::testing {
namespace {

// Options are appended as they are, so they must begin with a space. ASSERT needs a function
// returning void; when the command fails it leaves only this helper, with the failure recorded.
void generate(const std::filesystem::path& folder, int seed, const std::string& options = "") {
  std::string command =
      std::string(SOUNDGEN_PATH) + " --seed " + std::to_string(seed) + " --out " + folder.string() + options;
  ASSERT_EQ(std::system(command.c_str()), 0) << command;
}

// Binary mode keeps the bytes unchanged. A file that cannot be opened gives an empty string, which
// differs from any file with content.
std::string bytesOf(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Sums in double so that small squares are not lost in a long clip. A clip without samples gives 0
// / 0, a NaN, which fails the loudness comparison below.
float rms(const AudioClip& clip) {
  double sum = 0.0;
  for (std::size_t i = 0; i < clip.sampleCount(); ++i) sum += static_cast<double>(clip.sample(i)) * clip.sample(i);
  return static_cast<float>(std::sqrt(sum / static_cast<double>(clip.sampleCount())));
}

TEST(GeneratedSounds, SameSeedGivesTheSameBytes) {
  TempFolder first, second, other;
  generate(first.path(), 7);
  generate(second.path(), 7);
  generate(other.path(), 8, " --only MenuMusic");
  int files = 0;
  for (const auto& entry : std::filesystem::directory_iterator(first.path())) {
    std::string name = entry.path().filename().string();
    SCOPED_TRACE(name);
    EXPECT_EQ(bytesOf(entry.path()), bytesOf(second.path() / name));
    ++files;
  }
  // Without this count an empty folder would pass, as the loop would have nothing to compare.
  EXPECT_GT(files, 10);
  EXPECT_NE(bytesOf(first.path() / "MenuMusic.wav"), bytesOf(other.path() / "MenuMusic.wav"));
}

// What the game expects by name, with lengths that fit the use: loops of a few seconds,
// short one-shots; none silent, none clipping.
TEST(GeneratedSounds, TheGamesClipsAreThereAndSoundLikeSomething) {
  struct Case {
    const char* name;
    float minSeconds;
    float maxSeconds;
  };
  const Case cases[] = {
      {"ButtonClick", 0.02f, 0.2f},       {"GunShot", 0.5f, 2.f},
      {"FootStep1", 0.1f, 0.5f},          {"FootStep4", 0.1f, 0.5f},
      {"MenuMusic", 4.f, 20.f},           {"CharacterSelectionMusic", 4.f, 20.f},
      {"LevelSelectionMusic", 4.f, 20.f}, {"LoadingMusic", 4.f, 20.f},
      {"GamePlayMusic", 4.f, 20.f},       {"VoiceAlert1", 0.3f, 2.f},
      {"VoiceTaunt1", 0.3f, 2.f},         {"VoiceFollow1", 0.3f, 2.f},
      {"VoiceStay1", 0.3f, 2.f},          {"VoiceHurt1", 0.15f, 1.f},
      {"VoiceDeath1", 0.4f, 2.f},         {"Reload", 1.f, 3.f},
      {"DryFire", 0.02f, 0.3f},           {"BulletHit", 0.1f, 0.6f},
      {"PanelOpen", 0.1f, 0.6f},          {"Checkpoint", 0.3f, 1.5f},
  };
  ClipLibrary library({ClipLibrary::generatedFolder()});
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ClipPtr clip = library.find(c.name);
    ASSERT_TRUE(clip);
    EXPECT_GE(clip->lengthSeconds(), c.minSeconds);
    EXPECT_LE(clip->lengthSeconds(), c.maxSeconds);
    EXPECT_GT(rms(*clip), 0.03f);
    // ASSERT stops at the first bad sample instead of reporting thousands.
    for (std::size_t i = 0; i < clip->sampleCount(); ++i) ASSERT_LT(std::abs(clip->sample(i)), 1.f);
  }
}

}  // namespace
}  // namespace sl::testing
