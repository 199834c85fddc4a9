#pragma once
#include <cstdint>
#include <filesystem>
#include <vector>

namespace sl::soundgen {

// Mono 16-bit PCM WAVE bytes; samples are clamped to [-1, 1].
std::vector<std::uint8_t> encodeWav(const std::vector<float>& samples, int sampleRate);
// Throws std::runtime_error naming the file when it cannot be written.
void writeFile(const std::filesystem::path& file, const std::vector<std::uint8_t>& bytes);

}  // namespace sl::soundgen
