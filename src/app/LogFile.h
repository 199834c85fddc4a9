#pragma once
#include <filesystem>
#include <fstream>
#include <optional>

namespace sl {

// Where a windowed run's log goes: every line to a file of its own in the data folder's logs/,
// warnings to the terminal as well, so a player's terminal stays quiet while a bug report still
// has the whole story. Only the newest runs' files are kept. While it lives, the terminal hears
// warnings only; when it goes, everything is echoed there again.
class LogFile {
public:
  static constexpr int kept = 5;

  // Opens logs/sightline-<local time>.log under `dataFolder` and removes the oldest beyond the
  // newest `kept`. None, after a warning on the terminal, when the folder cannot be written.
  static std::optional<std::filesystem::path> open(const std::filesystem::path& dataFolder);
  static void close();
};

}  // namespace sl
