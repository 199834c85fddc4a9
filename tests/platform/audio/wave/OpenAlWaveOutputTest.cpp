/*
 * Plays a tone through OpenAlBackend into a WAV file and measures the file, so the tests judge the
 * sound that comes out and not just the calls made. WaveDriver points OpenAL Soft at the file
 * before any device opens, and its frame count serves as the clock. A test notes that count around
 * play and stop, closes the backend, decodes the file and compares loudness per channel or
 * frequency between the noted frames.
 */
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <thread>

#include <gtest/gtest.h>
#include <glm/gtc/constants.hpp>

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
  // The process id keeps test processes that run at once out of each other's files. Must stay
  // declared before output, which is built from it.
  std::filesystem::path folder =
      std::filesystem::temp_directory_path() / ("sightline-wave-" + std::to_string(getpid()));
  std::filesystem::path output = folder / "out.wav";

  WaveDriver() {
    std::filesystem::create_directories(folder);
    // The stream is a temporary, closed at the end of this statement, so the settings are on disk
    // before any device can open.
    std::ofstream(folder / "alsoft.conf")
        << "[general]\nchannels = stereo\nsample-type = float32\nfrequency = " << kRate
        << "\n[wave]\nfile = " << output.string() << "\n";
    setenv("ALSOFT_CONF", (folder / "alsoft.conf").c_str(), 1);
    setenv("ALSOFT_DRIVERS", "wave", 1);
  }
  ~WaveDriver() {
    std::error_code ignored;
    std::filesystem::remove_all(folder, ignored);
  }

  // Worked out from the file size, which can be read while the device is still writing. A missing
  // file or one shorter than its header counts as 0, and a partly written frame is rounded away.
  std::uintmax_t framesWritten() const {
    std::error_code error;
    std::uintmax_t size = std::filesystem::file_size(output, error);
    return error || size < kHeaderBytes ? 0 : (size - kHeaderBytes) / kFrameBytes;
  }
  // The writer runs in real time; wait for it to have written `frames` in all.
  bool waitFor(std::uintmax_t frames) const {
    // At most 2000 waits of 5 ms, so a stalled writer fails the test after some 10 seconds rather
    // than hanging it.
    for (int i = 0; i < 2000 && framesWritten() < frames; ++i)
      std::this_thread::sleep_for(std::chrono::milliseconds(5));
    return framesWritten() >= frames;
  }
};
const WaveDriver driver;

// Half a second holds exactly 220 cycles of 440 Hz, so the loop joins without a click. Mono,
// because OpenAL places only mono sounds in space.
ClipPtr tone() {
  std::vector<float> samples(kRate / 2);
  for (std::size_t i = 0; i < samples.size(); ++i)
    samples[i] = 0.5f * std::sin(2.f * 3.14159265f * 440.f * float(i) / kRate);
  return std::make_shared<AudioClip>("Tone", 1, kRate, std::move(samples));
}

// Takes one channel of interleaved stereo over the frames from `from` up to, but not including,
// `to`. The range must not be empty, or the division is 0 / 0.
float rms(const AudioClip& clip, std::size_t from, std::size_t to, int channel) {
  double sum = 0.0;
  for (std::size_t f = from; f < to; ++f) {
    double s = clip.sample(2 * f + static_cast<std::size_t>(channel));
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

  // 0.1 s, or 4410 frames, left out after starting and after stopping, because the file lags
  // behind the calls.
  const std::uintmax_t margin = kRate / 10;
  std::uintmax_t played = driver.framesWritten();
  backend->play(id, tone());
  ASSERT_TRUE(driver.waitFor(played + kRate / 2));
  // Read before stop(), so the frames up to here were written while the source played.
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
  // An rms is never negative, so the sum is 0 only if both channels are silent.
  EXPECT_EQ(rms(*out, 0, played, 0) + rms(*out, 0, played, 1), 0.f);
  EXPECT_EQ(rms(*out, stopped + margin, out->frames(), 0) + rms(*out, stopped + margin, out->frames(), 1), 0.f);
}

// What a listener heard of a looping 440 Hz tone during half a second of playback.
struct Heard {
  float left = 0.f, right = 0.f;
  float hz = 0.f;  // from the zero crossings of both channels' sum
};

Heard hear(const SourceSettings& settings, const ListenerPose& listener) {
  std::string reason;
  auto backend = OpenAlBackend::open(reason);
  EXPECT_TRUE(backend) << reason;
  // EXPECT with a plain return stands in for ASSERT, which cannot be used in a function with a
  // result. The failure is already recorded, so an all-zero Heard cannot pass even a case that
  // expects silence.
  if (!backend) return {};
  backend->setListener(listener);
  SourceId id = backend->createSource();
  backend->updateSource(id, settings);
  EXPECT_TRUE(driver.waitFor(kRate / 10));
  std::uintmax_t played = driver.framesWritten();
  backend->play(id, tone());
  EXPECT_TRUE(driver.waitFor(played + kRate / 2));
  std::uintmax_t stopped = driver.framesWritten();
  backend.reset();

  ClipPtr out = ClipDecoder::decodeFile(driver.output);
  const std::size_t from = played + kRate / 10, to = std::min<std::size_t>(stopped, out->frames());
  EXPECT_GT(to, from + kRate / 10);
  if (to <= from + kRate / 10) return {};
  Heard heard{rms(*out, from, to, 0), rms(*out, from, to, 1)};
  int crossings = 0;
  // Summing the channels keeps the tone countable when it is panned to one side.
  float previous = out->sample(2 * from) + out->sample(2 * from + 1);
  for (std::size_t f = from + 1; f < to; ++f) {
    float now = out->sample(2 * f) + out->sample(2 * f + 1);
    // Zero counts as positive, so pure silence has no crossings and gives 0 Hz.
    if ((previous < 0.f) != (now < 0.f)) ++crossings;
    previous = now;
  }
  // A cycle crosses zero twice: 440 Hz over 0.4 s gives about 352 crossings, and 352 / 2 / 0.4 =
  // 440.
  heard.hz = static_cast<float>(crossings) / 2.f / (static_cast<float>(to - from) / kRate);
  return heard;
}

struct SpatialCase {
  const char* name;
  std::function<void(SourceSettings&, ListenerPose&)> arrange;
  std::function<void(const Heard&)> check;
};

class OpenAlWaveSpatial : public ::testing::TestWithParam<SpatialCase> {};

TEST_P(OpenAlWaveSpatial, SoundsAsPlaced) {
  SourceSettings settings;
  // The tone is half a second long and is recorded for at least that, so without looping it would
  // run out, sooner still at pitch 1.5.
  settings.loop = true;
  settings.spatialBlend = 1.f;
  ListenerPose listener;  // at the origin, facing +z
  GetParam().arrange(settings, listener);
  GetParam().check(hear(settings, listener));
}

const glm::quat kTurnedAround = glm::angleAxis(glm::pi<float>(), glm::vec3(0.f, 1.f, 0.f));
// A source 5 units ahead closing in at 100 units per second: c / (c - v) with c = 343.3.
constexpr float kApproachingHz = 440.f * 343.3f / 243.3f;

INSTANTIATE_TEST_SUITE_P(
    Cases, OpenAlWaveSpatial,
    ::testing::Values(SpatialCase{"BlendZeroPlaysInTheHeadWherever",
                                  [](SourceSettings& s, ListenerPose&) {
                                    s.spatialBlend = 0.f;
                                    s.position = {30.f, 0.f, 0.f};
                                  },
                                  [](const Heard& h) {
                                    EXPECT_GT(h.left, 0.05f);
                                    EXPECT_NEAR(h.left, h.right, 0.1f * h.left);
                                  }},
                      SpatialCase{"TurnedListenerHearsTheRightSideOnItsLeft",
                                  [](SourceSettings& s, ListenerPose& l) {
                                    s.position = {3.f, 0.f, 0.f};
                                    // Turned half way round to face -z, the listener has +x on the
                                    // left.
                                    l.rotation = kTurnedAround;
                                  },
                                  [](const Heard& h) {
                                    EXPECT_GT(h.left, 0.05f);
                                    EXPECT_GT(h.left, 1.5f * h.right);
                                  }},
                      SpatialCase{"LinearRollOffIsSilentPastMaxDistance",
                                  [](SourceSettings& s, ListenerPose&) {
                                    s.rolloff = RolloffMode::Linear;
                                    s.maxDistance = 10.f;
                                    s.position = {0.f, 0.f, 20.f};
                                  },
                                  [](const Heard& h) { EXPECT_LT(h.left + h.right, 0.002f); }},
                      SpatialCase{"LogarithmicRollOffQuietensWithDistance",
                                  [](SourceSettings& s, ListenerPose&) {
                                    s.position = {0.f, 0.f, 8.f};
                                  },
                                  [](const Heard& h) {
                                    // Full level (about 0.21 per channel ahead) falls to an eighth at 8 units.
                                    EXPECT_GT(h.left, 0.01f);
                                    // 0.21 / 8 is about 0.026, well inside the bounds of 0.01 and
                                    // 0.06.
                                    EXPECT_LT(h.left, 0.06f);
                                  }},
                      SpatialCase{"ApproachingSourceSoundsHigher",
                                  [](SourceSettings& s, ListenerPose&) {
                                    s.position = {0.f, 0.f, 5.f};
                                    // Equal to the distance, so the gain is 5 / 5 = 1 and the tone
                                    // stays loud enough to count. The position is set once, so the
                                    // source stays 5 units away and its velocity only shifts the
                                    // pitch.
                                    s.minDistance = 5.f;
                                    // Towards the listener: 440 * 343.3 / 243.3 is about 621 Hz,
                                    // and the 4 % tolerance, about 25 Hz, keeps clear of the
                                    // unshifted 440.
                                    s.velocity = {0.f, 0.f, -100.f};
                                  },
                                  [](const Heard& h) { EXPECT_NEAR(h.hz, kApproachingHz, 0.04f * kApproachingHz); }},
                      SpatialCase{"DopplerLevelZeroKeepsThePitch",
                                  [](SourceSettings& s, ListenerPose&) {
                                    s.position = {0.f, 0.f, 5.f};
                                    s.minDistance = 5.f;
                                    s.velocity = {0.f, 0.f, -100.f};
                                    // The motion is that of the case before, so only this level
                                    // can account for the tone staying at 440 Hz.
                                    s.dopplerLevel = 0.f;
                                  },
                                  [](const Heard& h) { EXPECT_NEAR(h.hz, 440.f, 0.03f * 440.f); }},
                      SpatialCase{"PitchScalesTheFrequency",
                                  [](SourceSettings& s, ListenerPose&) {
                                    s.spatialBlend = 0.f;
                                    s.pitch = 1.5f;
                                  },
                                  [](const Heard& h) { EXPECT_NEAR(h.hz, 660.f, 0.03f * 660.f); }}),
    [](const ::testing::TestParamInfo<SpatialCase>& row) { return std::string(row.param.name); });

}  // namespace
}  // namespace sl
