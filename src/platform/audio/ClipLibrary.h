#pragma once
#include <filesystem>
#include <map>
#include <mutex>
#include <string>
#include <vector>

#include "platform/audio/AudioClip.h"

namespace sl {

// Finds clips by name: a clip named "GunShot" is GunShot.wav or GunShot.ogg in one of the
// folders, searched in order, so content overrides generated sounds of the same name. Files are
// decoded on first use and kept for the run. Thread-safe: scene files load on a worker thread.
class ClipLibrary {
public:
  ClipLibrary() = default;
  explicit ClipLibrary(std::vector<std::filesystem::path> folders) : folders_(std::move(folders)) {}

  // The game's clips: the content folder's sounds, then "sounds" next to the executable, then
  // the build's generated sounds. It follows Content::directory() when that changes.
  static ClipLibrary& game();
  static std::vector<std::filesystem::path> defaultFolders(const std::filesystem::path& contentDir);
  // Where the build's sound generator wrote its clips.
  static std::filesystem::path generatedFolder() { return SIGHTLINE_GENERATED_SOUNDS_DIR; }

  void addFolder(std::filesystem::path folder);
  // A clip made in code; found by its name before any file, and kept when the folders change.
  void add(ClipPtr clip);

  // None when no folder has the name. Throws std::runtime_error naming the file when it exists
  // but cannot be decoded.
  ClipPtr find(const std::string& name);

  // Every name a find would resolve, sorted.
  std::vector<std::string> names() const;
  std::vector<std::filesystem::path> folders() const;

private:
  mutable std::mutex mutex_;
  std::vector<std::filesystem::path> folders_;
  std::map<std::string, ClipPtr, std::less<>> added_;
  std::map<std::string, ClipPtr, std::less<>> loaded_;
  std::filesystem::path followedContent_;
};

}  // namespace sl
