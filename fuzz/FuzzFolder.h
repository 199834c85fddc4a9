#pragma once
#include <filesystem>
#include <string_view>

namespace sl::fuzz {

// A scratch folder for one fuzzing process, in memory when the system has /dev/shm (inputs are
// written as files and the store syncs each write), removed when the process ends.
const std::filesystem::path& scratch();
void writeFile(const std::filesystem::path& file, std::string_view bytes);

}  // namespace sl::fuzz
