#pragma once
#include <cstdint>
#include <filesystem>
#include <span>
#include <string>

#include "platform/audio/AudioClip.h"

namespace sl {

// Turns sound files into clips. Every failure throws std::runtime_error whose text starts with
// the file (or the given origin) and says what was wrong with it.
class ClipDecoder {
public:
  // By extension: .wav or .ogg. The clip is named after the file's stem.
  static ClipPtr decodeFile(const std::filesystem::path& file);

  // RIFF WAVE: integer PCM of 8, 16, 24 or 32 bits, or 32/64-bit float; plain or extensible
  // header; mono or stereo. origin only names the data in error messages.
  static ClipPtr decodeWav(std::span<const std::uint8_t> bytes, std::string name, const std::string& origin);

  // Ogg Vorbis, mono or stereo.
  static ClipPtr decodeOgg(std::span<const std::uint8_t> bytes, std::string name, const std::string& origin);
};

}  // namespace sl
