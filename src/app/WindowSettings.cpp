/*
 * Keeps the window's size and fullscreen state in one JSON object on disk. Loading turns faults in
 * the file, from bad syntax to a size out of range, into exceptions that end in one warning and
 * the default values. Saving writes a temporary file beside the real one, renames it into place
 * and reports failure through its result.
 */
#include "app/WindowSettings.h"

#include <fstream>
#include <nlohmann/json.hpp>
#include <system_error>

#include "platform/engine/Log.h"
#include "platform/engine/RegularFile.h"

namespace sl {
namespace {

using Json = nlohmann::json;

int readSize(const Json& root, const char* key, int low, int high) {
  // Must come before the lookup: indexing a const json object with an absent key is undefined.
  if (!root.contains(key)) throw std::runtime_error(std::string("/") + key + ": missing");
  const Json& value = root[key];
  if (!value.is_number_integer()) throw std::runtime_error(std::string("/") + key + ": expected a whole number");
  // Compared as long long, since 4294968576 narrowed to int first would pass as 1280.
  const long long n = value.get<long long>();
  if (n < low || n > high)
    throw std::runtime_error(std::string("/") + key + ": expected " + std::to_string(low) + " to " +
                             std::to_string(high) + ", got " + std::to_string(n));
  return int(n);
}

}  // namespace

WindowSettings WindowSettings::load(const std::filesystem::path& file) {
  WindowSettings settings;
  const RegularFile::Contents contents = RegularFile::read(file);
  if (contents.status == RegularFile::Status::Missing) return settings;
  try {
    if (contents.status == RegularFile::Status::NotRegular)
      throw std::runtime_error(contents.problem + ", not a regular file");
    if (contents.status == RegularFile::Status::Failed) throw std::runtime_error(contents.problem);
    const Json root = Json::parse(contents.bytes);
    if (!root.is_object()) throw std::runtime_error("expected an object");
    // Filled apart from the defaults, so a good size next to a bad fullscreen value is dropped
    // along with it.
    WindowSettings read;
    read.size = {readSize(root, "width", minSize.x, maxSize.x), readSize(root, "height", minSize.y, maxSize.y)};
    // Unlike the two sizes, this key may be absent and then stays false.
    if (root.contains("fullscreen")) {
      if (!root["fullscreen"].is_boolean()) throw std::runtime_error("/fullscreen: expected true or false");
      read.fullscreen = root["fullscreen"].get<bool>();
    }
    return read;
  } catch (const std::exception& problem) {
    Log::warning("Window settings: " + file.string() + ": " + problem.what() + "; using the default size");
    return settings;
  }
}

bool WindowSettings::save(const std::filesystem::path& file) const {
  const Json root = {{"width", size.x}, {"height", size.y}, {"fullscreen", fullscreen}};
  std::error_code error;
  // A folder in the file's place was named when the settings were read; it is not ours to remove.
  if (std::filesystem::is_directory(file, error)) return false;
  std::filesystem::path temporary = file;
  temporary += ".tmp";
  // Whatever stands at the temporary name goes first: opening a FIFO to write would block.
  std::filesystem::remove(temporary, error);
  {
    std::ofstream out(temporary, std::ios::trunc);
    out << root.dump(2) << '\n';
    // Buffered text may meet a full disk only at this flush; a failed open is caught here too, as
    // the stream is already in error.
    if (!out.flush()) {
      Log::warning("Window settings: cannot write " + temporary.string());
      return false;
    }
  }
  std::filesystem::rename(temporary, file, error);
  if (error) {
    Log::warning("Window settings: cannot replace " + file.string() + ": " + error.message());
    // Runs after the warning because it overwrites the error being reported.
    std::filesystem::remove(temporary, error);
    return false;
  }
  return true;
}

}  // namespace sl
