#pragma once
#include <filesystem>
#include <optional>
#include <string>

namespace sl {

// Files the game reads or writes by name must be plain files: a FIFO would block the open, a
// device such as /dev/zero would never end, and a folder cannot be read. These checks follow
// symbolic links, so a link to a plain file is fine.
class RegularFile {
public:
  enum class Status { Read, Missing, NotRegular, Failed };
  struct Contents {
    Status status = Status::Missing;
    std::string bytes;    // the file, when Read
    std::string problem;  // what it is instead ("a FIFO"), or why it failed, otherwise
  };

  // Opens without blocking, checks the opened file itself (no race with a rename between check
  // and open), then reads it whole.
  static Contents read(const std::filesystem::path& file);

  // What stands at the path when it exists but is not a plain file ("a directory", "a FIFO",
  // "a character device", ...); none when it is a plain file or nothing is there.
  static std::optional<std::string> notRegular(const std::filesystem::path& file);
  // The same for a path where a folder is expected.
  static std::optional<std::string> notDirectory(const std::filesystem::path& folder);
};

}  // namespace sl
