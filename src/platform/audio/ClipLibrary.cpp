/*
 * Resolves names to decoded clips: clips added in code win, then files decoded earlier, then the
 * folders on disk. One mutex guards the maps and the folder list, and find holds it while
 * decoding, so other callers wait until the decode ends. The shared instance checks on every
 * access whether its folders still match the content directory.
 */
#include "platform/audio/ClipLibrary.h"

#include <set>
#include <system_error>

#include "platform/audio/ClipDecoder.h"
#include "platform/engine/Content.h"

namespace sl {
namespace {

constexpr const char* kExtensions[] = {".wav", ".ogg"};

}  // namespace

ClipLibrary& ClipLibrary::game() {
  static ClipLibrary library;
  std::lock_guard lock(library.mutex_);
  const std::filesystem::path& content = Content::directory();
  if (library.folders_.empty() || library.followedContent_ != content) {
    library.followedContent_ = content;
    // Replaces the whole list, including folders appended by addFolder. Decoded clips must go too,
    // because the same name may now belong to another file; clips from add stay.
    library.folders_ = defaultFolders(content);
    library.loaded_.clear();
  }
  return library;
}

std::vector<std::filesystem::path> ClipLibrary::defaultFolders(const std::filesystem::path& contentDir) {
  std::vector<std::filesystem::path> folders{contentDir / "sounds"};
  std::error_code error;
  std::filesystem::path exe = std::filesystem::read_symlink("/proc/self/exe", error);
  // When the link cannot be read, the executable's folder is left out instead of throwing.
  if (!error) folders.push_back(exe.parent_path() / "sounds");
  folders.push_back(generatedFolder());
  return folders;
}

void ClipLibrary::addFolder(std::filesystem::path folder) {
  std::lock_guard lock(mutex_);
  folders_.push_back(std::move(folder));
}

void ClipLibrary::add(ClipPtr clip) {
  std::lock_guard lock(mutex_);
  // The clip must not be null, since its name becomes the key. A second clip of the same name
  // replaces the first.
  std::string name = clip->name();
  added_[name] = std::move(clip);
}

ClipPtr ClipLibrary::find(const std::string& name) {
  std::lock_guard lock(mutex_);
  if (auto it = added_.find(name); it != added_.end()) return it->second;
  if (auto it = loaded_.find(name); it != loaded_.end()) return it->second;
  // A name is a file stem, never a path into or out of a folder.
  if (name.empty() || name.find_first_of("/\\") != std::string::npos || name == "." || name == "..") return nullptr;
  // Folder order outranks extension order: an .ogg in the first folder beats a .wav in the second,
  // while within one folder .wav wins.
  for (const auto& folder : folders_) {
    for (const char* extension : kExtensions) {
      std::filesystem::path file = folder / (name + extension);
      std::error_code error;
      if (!std::filesystem::is_regular_file(file, error)) continue;
      ClipPtr clip = ClipDecoder::decodeFile(file);
      // Reached only after a successful decode. Failures and misses are not remembered, so the
      // next find looks at the disk again.
      loaded_[name] = clip;
      return clip;
    }
  }
  return nullptr;
}

std::vector<std::string> ClipLibrary::names() const {
  std::lock_guard lock(mutex_);
  // The set sorts the names and merges duplicates, such as a .wav and an .ogg with the same stem.
  std::set<std::string> names;
  for (const auto& [name, clip] : added_) names.insert(name);
  for (const auto& folder : folders_) {
    std::error_code error;
    // A folder that cannot be opened sets the error and is skipped.
    for (std::filesystem::directory_iterator it(folder, error), end; !error && it != end; it.increment(error)) {
      std::string extension = it->path().extension().string();
      for (const char* known : kExtensions)
        if (extension == known && it->is_regular_file(error)) names.insert(it->path().stem().string());
    }
  }
  return {names.begin(), names.end()};
}

std::vector<std::filesystem::path> ClipLibrary::folders() const {
  std::lock_guard lock(mutex_);
  return folders_;
}

}  // namespace sl
