/*
 * Turns WAV and Ogg Vorbis data into clips of interleaved float samples. decodeFile picks the
 * decoder by extension and reads the file into memory; the WAV path walks the chunks, validates
 * the format and converts sample by sample, while the Ogg path lets stb_vorbis deliver blocks of
 * floats. Errors leave through fail, which throws, so a returned clip has passed the format
 * checks.
 */
#include "platform/audio/ClipDecoder.h"

#include <algorithm>
#include <cstring>
#include <fstream>
#include <optional>
#include <stdexcept>
#include <vector>

// The Debian package ships stb_vorbis as a header that carries its implementation; this is the
// one translation unit that compiles it.
#include "stb_vorbis.h"

namespace sl {
namespace {

[[noreturn]] void fail(const std::string& origin, const std::string& what) {
  throw std::runtime_error(origin + ": " + what);
}

// Built byte by byte, lowest first, so neither the alignment of p nor the host's byte order
// matters: 44 AC 00 00 in hex gives 44100.
std::uint32_t readU32(const std::uint8_t* p) {
  return static_cast<std::uint32_t>(p[0]) | static_cast<std::uint32_t>(p[1]) << 8 |
         static_cast<std::uint32_t>(p[2]) << 16 | static_cast<std::uint32_t>(p[3]) << 24;
}

std::uint16_t readU16(const std::uint8_t* p) { return static_cast<std::uint16_t>(p[0] | p[1] << 8); }

// The header's fields as read; nothing may rely on them until checkFormat has passed.
struct WavFormat {
  int tag = 0;
  int channels = 0;
  int sampleRate = 0;
  int bits = 0;
  int blockAlign = 0;
};

constexpr int kPcm = 1;
constexpr int kFloat = 3;
constexpr int kExtensible = 0xFFFE;

// p must have size readable bytes. Bytes 8 to 11, the byte rate, are skipped because nothing here
// uses them. A sample rate too big for int comes out negative and is then refused by checkFormat.
WavFormat readFormat(const std::uint8_t* p, std::uint32_t size, const std::string& origin) {
  if (size < 16) fail(origin, "\"fmt \" chunk is " + std::to_string(size) + " bytes, expected at least 16");
  WavFormat f;
  f.tag = readU16(p);
  f.channels = readU16(p + 2);
  f.sampleRate = static_cast<int>(readU32(p + 4));
  f.blockAlign = readU16(p + 12);
  f.bits = readU16(p + 14);
  // The extensible header keeps the real format tag in the first two bytes of its sub-format GUID.
  if (f.tag == kExtensible) {
    if (size < 40) fail(origin, "extensible \"fmt \" chunk is " + std::to_string(size) + " bytes, expected 40");
    // Replacing the tag here lets the later steps treat extensible and plain headers alike.
    f.tag = readU16(p + 24);
  }
  return f;
}

// Relies on checkFormat: a float that is not 32 bits wide must be 64, and an integer that is not
// 8, 16 or 24 must be 32. p may be unaligned, hence the memcpy. Integer samples are divided by
// half their range, so they land in [-1, 1).
float decodeSample(const std::uint8_t* p, const WavFormat& f) {
  if (f.tag == kFloat) {
    if (f.bits == 32) {
      float v;
      std::memcpy(&v, p, 4);
      return v;
    }
    double v;
    std::memcpy(&v, p, 8);
    return static_cast<float>(v);
  }
  switch (f.bits) {
    // Eight-bit WAV samples are unsigned with silence at 128: 0 becomes -1, 128 becomes 0 and 255
    // about 0.992.
    case 8: return (static_cast<float>(p[0]) - 128.f) / 128.f;
    case 16: return static_cast<float>(static_cast<std::int16_t>(readU16(p))) / 32768.f;
    case 24: {
      auto raw = static_cast<std::uint32_t>(p[0]) | static_cast<std::uint32_t>(p[1]) << 8 |
                 static_cast<std::uint32_t>(p[2]) << 16;
      // Shifting up puts the sign bit of the 24-bit value at the top, and the signed shift back
      // down spreads it. FF FF FF becomes -1 this way rather than 16777215.
      return static_cast<float>(static_cast<std::int32_t>(raw << 8) >> 8) / 8388608.f;
    }
    default: return static_cast<float>(static_cast<std::int32_t>(readU32(p))) / 2147483648.f;
  }
}

void checkFormat(const WavFormat& f, const std::string& origin) {
  bool intOk = f.tag == kPcm && (f.bits == 8 || f.bits == 16 || f.bits == 24 || f.bits == 32);
  bool floatOk = f.tag == kFloat && (f.bits == 32 || f.bits == 64);
  if (!intOk && !floatOk)
    fail(origin, "unsupported sample format (format tag " + std::to_string(f.tag) + ", " + std::to_string(f.bits) +
                     " bits); expected integer PCM of 8/16/24/32 bits or 32/64-bit float");
  if (f.channels != 1 && f.channels != 2)
    fail(origin, "has " + std::to_string(f.channels) + " channels; only mono and stereo are supported");
  if (f.sampleRate <= 0) fail(origin, "sample rate " + std::to_string(f.sampleRate) + " is not positive");
  // Sixteen-bit stereo must give 2 * 16 / 8 = 4 bytes. Passing this also proves the block size is
  // at least 1, which the division into frames in decodeWav depends on.
  if (f.blockAlign != f.channels * f.bits / 8)
    fail(origin, "block size " + std::to_string(f.blockAlign) + " does not match " + std::to_string(f.channels) +
                     " channels of " + std::to_string(f.bits) + " bits");
}

std::vector<std::uint8_t> readWholeFile(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  if (!in) fail(file.string(), "cannot be opened");
  // Stream buffer iterators copy the raw bytes; ordinary stream iterators would skip those that
  // look like whitespace.
  return std::vector<std::uint8_t>(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

std::string lowercase(std::string s) {
  // The unsigned char parameter matters, as tolower is undefined for negative values other than
  // EOF.
  std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return s;
}

}  // namespace

ClipPtr ClipDecoder::decodeFile(const std::filesystem::path& file) {
  std::string extension = lowercase(file.extension().string());
  // Checked before the file is opened, so an unsupported type is reported as such even when the
  // file does not exist. "Gun.WAV" passes and yields a clip named "Gun".
  if (extension != ".wav" && extension != ".ogg")
    fail(file.string(), "unknown sound file type \"" + extension + "\"; expected .wav or .ogg");
  std::vector<std::uint8_t> bytes = readWholeFile(file);
  std::string name = file.stem().string();
  if (extension == ".wav") return decodeWav(bytes, std::move(name), file.string());
  return decodeOgg(bytes, std::move(name), file.string());
}

// Walks the chunks that follow the 12-byte RIFF header, skipping unknown ones, and returns at the
// first "data" chunk. The size field in the RIFF header is not consulted.
ClipPtr ClipDecoder::decodeWav(std::span<const std::uint8_t> bytes, std::string name, const std::string& origin) {
  if (bytes.size() < 12 || std::memcmp(bytes.data(), "RIFF", 4) != 0 || std::memcmp(bytes.data() + 8, "WAVE", 4) != 0)
    fail(origin, "is not a RIFF WAVE file");
  std::optional<WavFormat> format;
  std::size_t at = 12;
  // Guarantees a whole chunk header, so the subtraction for available cannot wrap; fewer than 8
  // trailing bytes are ignored.
  while (at + 8 <= bytes.size()) {
    const std::uint8_t* chunk = bytes.data() + at;
    std::size_t size = readU32(chunk + 4);
    std::size_t available = bytes.size() - at - 8;
    if (std::memcmp(chunk, "fmt ", 4) == 0) {
      // Unlike sample data, a format that is cut short cannot be used in part.
      if (size > available) fail(origin, "\"fmt \" chunk runs past the end of the file");
      format = readFormat(chunk + 8, static_cast<std::uint32_t>(size), origin);
      checkFormat(*format, origin);
    } else if (std::memcmp(chunk, "data", 4) == 0) {
      if (!format) fail(origin, "\"data\" chunk comes before any \"fmt \" chunk");
      // A writer that was stopped early leaves a wrong size; keep the whole frames that are there.
      size = std::min(size, available);
      std::size_t frameBytes = static_cast<std::size_t>(format->blockAlign);
      // Rounds down to whole frames: 1002 bytes in frames of 4 give 250 frames, and for stereo 500
      // samples. An empty chunk gives a clip without samples.
      std::size_t frames = size / frameBytes;
      std::size_t sampleBytes = static_cast<std::size_t>(format->bits / 8);
      std::vector<float> samples(frames * static_cast<std::size_t>(format->channels));
      for (std::size_t i = 0; i < samples.size(); ++i) samples[i] = decodeSample(chunk + 8 + i * sampleBytes, *format);
      return std::make_shared<AudioClip>(std::move(name), format->channels, format->sampleRate, std::move(samples));
    }
    // RIFF pads chunks to an even length without counting the pad byte: a size of 5 moves on by 8
    // + 5 + 1 = 14.
    at += 8 + size + (size & 1);
  }
  fail(origin, format ? "has no \"data\" chunk" : "has no \"fmt \" chunk");
}

ClipPtr ClipDecoder::decodeOgg(std::span<const std::uint8_t> bytes, std::string name, const std::string& origin) {
  int error = 0;
  stb_vorbis* vorbis = stb_vorbis_open_memory(bytes.data(), static_cast<int>(bytes.size()), &error, nullptr);
  if (!vorbis) fail(origin, "is not a readable Ogg Vorbis stream (stb_vorbis error " + std::to_string(error) + ")");
  stb_vorbis_info info = stb_vorbis_get_info(vorbis);
  if (info.channels != 1 && info.channels != 2) {
    // fail throws and vorbis is a raw pointer, so the decoder has to be closed first.
    stb_vorbis_close(vorbis);
    fail(origin, "has " + std::to_string(info.channels) + " channels; only mono and stereo are supported");
  }
  std::vector<float> samples;
  // Room for 4096 frames. The decoder is told the size in floats but answers in frames per
  // channel: 1024 stereo frames mean 2048 valid floats, and just those are appended.
  std::vector<float> block(4096 * static_cast<std::size_t>(info.channels));
  for (;;) {
    int frames =
        stb_vorbis_get_samples_float_interleaved(vorbis, info.channels, block.data(), static_cast<int>(block.size()));
    // Zero means the stream has ended.
    if (frames <= 0) break;
    samples.insert(samples.end(), block.begin(), block.begin() + frames * info.channels);
  }
  stb_vorbis_close(vorbis);
  return std::make_shared<AudioClip>(std::move(name), info.channels, static_cast<int>(info.sample_rate),
                                     std::move(samples));
}

}  // namespace sl
