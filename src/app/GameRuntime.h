#pragma once
#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>

namespace sl {

class KeyValueStore;

// What every run of the game sets up around the engine: the content folder, the random seed,
// the modules' registrations, and (for runs that play) the data folder with the persistent
// store, attached to Prefs and checkpointed at each scene load. One at a time.
class GameRuntime {
public:
  struct Settings {
    std::optional<std::filesystem::path> contentDir;
    // None: a seed from the system's entropy source.
    std::optional<std::uint64_t> seed;
  };

  explicit GameRuntime(const Settings& settings);
  ~GameRuntime();
  GameRuntime(const GameRuntime&) = delete;
  GameRuntime& operator=(const GameRuntime&) = delete;

  // Opens the store in the data folder (--data-dir, or the user's data folder) and attaches
  // it to Prefs. False, after a log warning saying why, when no store could be opened.
  bool openStore(const std::optional<std::filesystem::path>& dataDir);
  KeyValueStore* store() const { return store_.get(); }

private:
  std::unique_ptr<KeyValueStore> store_;
};

}  // namespace sl
