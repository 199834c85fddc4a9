#pragma once
#include <filesystem>
#include <optional>

namespace sl {

// Where the game keeps its persistent files.
class DataFolder {
public:
  static constexpr const char* storeFileName = "prefs.sqlite3";

  // The --data-dir override when given (created if missing), else the user's data folder from
  // SDL_GetPrefPath("Sightline", "sightline"). Call before other threads start: an empty or
  // relative XDG_DATA_HOME is removed from the environment first, since SDL would otherwise
  // build the folder under / or the working directory. Null, after a log warning, on failure.
  static std::optional<std::filesystem::path> resolve(const std::optional<std::filesystem::path>& override);
};

}  // namespace sl
