/*
 * Gives each process its own folder, named by process ID so that parallel fuzzers don't overwrite
 * each other's inputs, and creates it on the first scratch() call.
 */
#include "FuzzFolder.h"

#include <unistd.h>

#include <fstream>
#include <string>

namespace sl::fuzz {
namespace {

struct Scratch {
  std::filesystem::path path;
  Scratch() {
    std::error_code error;
    const std::filesystem::path base = std::filesystem::is_directory("/dev/shm", error)
                                           ? std::filesystem::path("/dev/shm")
                                           : std::filesystem::temp_directory_path();
    path = base / ("sightline-fuzz-" + std::to_string(::getpid()));
    std::filesystem::create_directories(path);
  }
  ~Scratch() {
    // The error-code overload reports failure without throwing; an exception leaving a destructor
    // would end the process.
    std::error_code error;
    std::filesystem::remove_all(path, error);
  }
};

}  // namespace

const std::filesystem::path& scratch() {
  static Scratch s;
  return s.path;
}

void writeFile(const std::filesystem::path& file, std::string_view bytes) {
  std::filesystem::create_directories(file.parent_path());
  // The temporary stream closes at the end of this statement, so the bytes are flushed before a
  // caller reopens the file.
  std::ofstream(file, std::ios::binary | std::ios::trunc)
      .write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

}  // namespace sl::fuzz
