#pragma once
#include <filesystem>
#include <vector>

namespace sl::testing {

// Things that are not plain files, to stand where the game expects one: a FIFO (an open of it
// would block), a folder, and a link to /dev/zero (a read of it would never end).
struct SpecialFile {
  const char* name;
  const char* kind;  // as RegularFile names it
  void (*make)(const std::filesystem::path& at);
};
const std::vector<SpecialFile>& specialFiles();

}  // namespace sl::testing
