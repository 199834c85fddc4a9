/*
 * Checks ClipDecoder against WAV images that wav() builds in memory, so the expected samples can
 * be worked out from the bytes in each test. The decoded AudioClip holds 16-bit samples: values
 * are scaled by 32768, rounded and clipped at full scale. Further tests cover data that is cut
 * short and input that must be refused with a message naming the file.
 */
#include <cstring>

#include <gtest/gtest.h>

#include "platform/audio/ClipDecoder.h"

namespace sl {
namespace {

// A WAV file image: the format chunk as given, then the data.
std::vector<std::uint8_t> wav(int tag, int channels, int rate, int bits, const std::vector<std::uint8_t>& data,
                              bool extensible = false) {
  std::vector<std::uint8_t> out;
  // Writes the low bytes of v, lowest first, as RIFF numbers are little-endian: put(8000, 4) gives
  // 40 1F 00 00.
  auto put = [&](std::uint32_t v, int bytes) {
    for (int i = 0; i < bytes; ++i) out.push_back(static_cast<std::uint8_t>(v >> (8 * i)));
  };
  auto tagOf = [&](const char* t) {
    for (int i = 0; i < 4; ++i) out.push_back(static_cast<std::uint8_t>(t[i]));
  };
  tagOf("RIFF");
  put(0, 4);
  tagOf("WAVE");
  tagOf("fmt ");
  put(extensible ? 40 : 16, 4);
  put(extensible ? 0xFFFE : static_cast<std::uint32_t>(tag), 2);
  put(static_cast<std::uint32_t>(channels), 2);
  put(static_cast<std::uint32_t>(rate), 4);
  put(static_cast<std::uint32_t>(rate * channels * bits / 8), 4);
  put(static_cast<std::uint32_t>(channels * bits / 8), 2);
  put(static_cast<std::uint32_t>(bits), 2);
  if (extensible) {
    // The extension is 2 + 4 + 16 = 22 bytes; with the 16 basic bytes and this 2-byte size field
    // it makes the 40 announced above.
    put(22, 2);
    put(static_cast<std::uint32_t>(bits), 2);
    put(3, 4);
    put(static_cast<std::uint32_t>(tag), 2);  // the sub-format GUID starts with the real tag
    for (int i = 0; i < 14; ++i) out.push_back(0);
  }
  tagOf("LIST");  // an unrelated chunk of odd size, padded
  // The size leaves out the pad byte, so 3 is announced and 4 bytes follow. A reader that stepped
  // over only 3 would look for the next tag one byte early and miss the data chunk.
  put(3, 4);
  for (int i = 0; i < 4; ++i) out.push_back(0);
  tagOf("data");
  put(static_cast<std::uint32_t>(data.size()), 4);
  out.insert(out.end(), data.begin(), data.end());
  return out;
}

TEST(ClipDecoder, ReadsIntegerAndFloatWav) {
  // 16-bit mono: 0, half, -full
  ClipPtr mono = ClipDecoder::decodeWav(wav(1, 1, 8000, 16, {0x00, 0x00, 0x00, 0x40, 0x00, 0x80}), "Mono", "mono.wav");
  EXPECT_EQ(mono->channels(), 1);
  EXPECT_EQ(mono->sampleRate(), 8000);
  EXPECT_EQ(mono->frames(), 3u);
  EXPECT_FLOAT_EQ(mono->sample(1), 0.5f);
  EXPECT_FLOAT_EQ(mono->sample(2), -1.f);
  EXPECT_FLOAT_EQ(mono->lengthSeconds(), 3.f / 8000.f);

  // 24-bit stereo: one frame, left -0.5, right just under a quarter
  ClipPtr deep = ClipDecoder::decodeWav(wav(1, 2, 48000, 24, {0x00, 0x00, 0xC0, 0xFF, 0xFF, 0x1F}), "Deep", "deep.wav");
  EXPECT_EQ(deep->channels(), 2);
  // The left bytes read 0xC00000, or -4194304 as a signed 24-bit number; over 8388608 that is
  // -0.5. The right ones, 0x1FFFFF, fall one step short of 0.25.
  EXPECT_FLOAT_EQ(deep->sample(0), -0.5f);
  EXPECT_NEAR(deep->sample(1), 0.25f, 1e-6f);
  EXPECT_EQ(deep->monoPcm(), std::vector<std::int16_t>({-4096}));  // -0.125

  // 32-bit float in an extensible header, as OpenAL Soft's wave writer makes them
  float values[2] = {0.75f, -0.25f};
  std::vector<std::uint8_t> bytes(8);
  std::memcpy(bytes.data(), values, 8);
  ClipPtr floats = ClipDecoder::decodeWav(wav(3, 1, 44100, 32, bytes, true), "Floats", "floats.wav");
  EXPECT_EQ(floats->pcm(), std::vector<std::int16_t>({24576, -8192}));
}

TEST(ClipDecoder, HoldsSamplesAtSixteenBitsClippedAtFullScale) {
  const AudioClip clip("Loud", 1, 8000, {1.f, -1.f, 2.f, -2.f, 0.5f, 1.f / 65536.f, -1.f / 65536.f + 1e-7f});
  // The two tiny inputs lie on either side of the rounding point: 1/65536 is half a step and
  // rounds up to 1, while the last is about -0.497 of a step and becomes 0.
  EXPECT_EQ(clip.pcm(), std::vector<std::int16_t>({32767, -32768, 32767, -32768, 16384, 1, 0}));
  EXPECT_FLOAT_EQ(clip.sample(4), 0.5f);
}

TEST(ClipDecoder, KeepsTheWholeFramesOfATruncatedDataChunk) {
  std::vector<std::uint8_t> bytes = wav(1, 1, 8000, 16, {0x00, 0x40, 0x00, 0x40, 0x00, 0x40});
  // Leaves 3 of the 6 data bytes under a header that still says 6: one 2-byte frame and a stray
  // byte that is dropped.
  bytes.resize(bytes.size() - 3);
  EXPECT_EQ(ClipDecoder::decodeWav(bytes, "Cut", "cut.wav")->frames(), 1u);
}

TEST(ClipDecoder, RefusesWhatItCannotPlayNamingTheFile) {
  struct Case {
    std::vector<std::uint8_t> bytes;
    const char* message;
  };
  std::vector<std::uint8_t> noData = wav(1, 1, 8000, 16, {});
  // Cuts the 8 bytes of the empty data chunk's tag and size, so the image ends after the LIST
  // chunk.
  noData.resize(noData.size() - 8);
  const Case cases[] = {
      {{'O', 'g', 'g', 'S'}, "bad.wav: is not a RIFF WAVE file"},
      {wav(1, 6, 8000, 16, {}), "bad.wav: has 6 channels; only mono and stereo are supported"},
      {wav(1, 1, 8000, 12, {}), "bad.wav: unsupported sample format (format tag 1, 12 bits)"},
      {wav(2, 1, 8000, 16, {}), "bad.wav: unsupported sample format (format tag 2, 16 bits)"},
      {noData, "bad.wav: has no \"data\" chunk"},
  };
  for (const Case& c : cases) {
    try {
      ClipDecoder::decodeWav(c.bytes, "Bad", "bad.wav");
      ADD_FAILURE() << "decoded: " << c.message;
    } catch (const std::runtime_error& error) {
      EXPECT_EQ(std::string(error.what()).rfind(c.message, 0), 0u) << error.what();
    }
  }
  std::vector<std::uint8_t> garbage(64, 7);
  EXPECT_THROW(ClipDecoder::decodeOgg(garbage, "Bad", "bad.ogg"), std::runtime_error);
}

}  // namespace
}  // namespace sl
