/*
 * Offers a fixed table of functions that each create something other than a regular file at a
 * given path.
 */
#include "testing/SpecialFiles.h"

#include <sys/stat.h>

#include <stdexcept>

namespace sl::testing {

const std::vector<SpecialFile>& specialFiles() {
  // Lambdas without captures convert to the plain function pointer in `make`.
  static const std::vector<SpecialFile> files = {
      {"fifo", "a FIFO",
       [](const std::filesystem::path& at) {
         if (::mkfifo(at.c_str(), 0600) != 0) throw std::runtime_error("mkfifo " + at.string());
       }},
      {"directory", "a directory", [](const std::filesystem::path& at) { std::filesystem::create_directory(at); }},
      {"link to /dev/zero", "a character device",
       [](const std::filesystem::path& at) { std::filesystem::create_symlink("/dev/zero", at); }},
  };
  return files;
}

}  // namespace sl::testing
