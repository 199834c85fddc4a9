#include <chrono>
#include <cmath>
#include <cstdlib>
#include <fstream>
#include <thread>

#include <gtest/gtest.h>

#include "platform/audio/ClipDecoder.h"
#include "platform/audio/OpenAlBackend.h"

namespace sl {
namespace {

constexpr int kRate = 44100;
constexpr std::uintmax_t kHeaderBytes = 68;  // RIFF + extensible format chunk + data header
constexpr std::uintmax_t kFrameBytes = 8;    // stereo float

// OpenAL Soft reads its settings once, before the first device opens: every device of this
// process is the file writer, in a pinned format, writing into a temporary folder.
struct WaveDriver {
  std::filesystem::path folder = std::filesystem::temp_directory_path() / ("sightline-wave-" + std::to_string(getpid()));
  std::filesystem::path output = folder / "out.wav";

  WaveDriver() {
    std::filesystem::create_directories(folder);
    std::ofstream(folder / "alsoft.conf") << "[general]\nchannels = stereo\nsample-type = float32\nfrequency = "
                                          << kRate << "\n[wave]\nfile = " << output.string() << "\n";
    setenv("ALSOFT_CONF", (folder / "alsoft.conf").c_str(), 1);
    setenv("ALSOFT_DRIVERS", "wave", 1);
  }
  ~WaveDriver() {
    std::error_code ignored;
    std::filesystem::remove_all(folder, ignored);
  }

  std::uintmax_t framesWritten() const {
    std::error_code error;
    std::uintmax_t size = std::filesystem::file_size(output, error);
    return error || size < kHeaderBytes ? 0 : (size - kHeaderBytes) / kFrameBytes;
  }
  // The writer runs in real time; wait for it to have written `frames` in all.
  bool waitFor(std::uintmax_t frames) const {
    for (int i = 0; i < 2000 && framesWritten() < frames; ++i) std::this_thread::sleep_for(std::chrono::milliseconds(5));
    return framesWritten() >= frames;
  }
};
const WaveDriver driver;

ClipPtr tone() {
  std::vector<float> samples(kRate / 2);
  for (std::size_t i = 0; i < samples.size(); ++i) samples[i] = 0.5f * std::sin(2.f * 3.14159265f * 440.f * float(i) / kRate);
  return std::make_shared<AudioClip>("Tone", 1, kRate, std::move(samples));
}

float rms(const AudioClip& clip, std::size_t from, std::size_t to, int channel) {
  double sum = 0.0;
  for (std::size_t f = from; f < to; ++f) {
    double s = clip.samples()[2 * f + static_cast<std::size_t>(channel)];
    sum += s * s;
  }
  return static_cast<float>(std::sqrt(sum / static_cast<double>(to - from)));
}

TEST(OpenAlWaveOutput, PlayingSourceSoundsFromItsSideAndAStoppedOneIsSilent) {
  std::string reason;
  auto backend = OpenAlBackend::open(reason);
  ASSERT_TRUE(backend) << reason;
  backend->setListener({});  // at the origin, facing +z: +x is to the right

  SourceId id = backend->createSource();
  SourceSettings settings;
  settings.loop = true;
  settings.spatialBlend = 1.f;
  settings.position = {3.f, 0.f, 0.f};
  backend->updateSource(id, settings);
  ASSERT_TRUE(driver.waitFor(kRate / 10));

  const std::uintmax_t margin = kRate / 10;
  std::uintmax_t played = driver.framesWritten();
  backend->play(id, tone());
  ASSERT_TRUE(driver.waitFor(played + kRate / 2));
  std::uintmax_t stopped = driver.framesWritten();
  backend->stop(id);
  ASSERT_TRUE(driver.waitFor(stopped + kRate / 2));
  backend.reset();  // closing the device completes the file

  ClipPtr out = ClipDecoder::decodeFile(driver.output);
  ASSERT_EQ(out->channels(), 2);
  ASSERT_GT(out->frames(), stopped + margin * 2);
  float left = rms(*out, played + margin, stopped, 0);
  float right = rms(*out, played + margin, stopped, 1);
  EXPECT_GT(right, 0.05f);
  EXPECT_GT(right, 1.5f * left);
  EXPECT_EQ(rms(*out, 0, played, 0) + rms(*out, 0, played, 1), 0.f);
  EXPECT_EQ(rms(*out, stopped + margin, out->frames(), 0) + rms(*out, stopped + margin, out->frames(), 1), 0.f);
}

}  // namespace
}  // namespace sl
