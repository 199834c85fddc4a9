/*
 * Reads and writes the window's size and fullscreen state as JSON. load takes a file whole or not
 * at all: any parse, type or range error ends in one catch that logs it and returns the defaults.
 * save writes a neighbouring temporary file and renames it over the real one.
 */
#include "app/WindowSettings.h"

#include <fstream>
#include <nlohmann/json.hpp>
#include <system_error>

#include "platform/engine/Log.h"

namespace sl {
namespace {

using Json = nlohmann::json;

int readSize(const Json& root, const char* key, int low, int high) {
  // Must come before the lookup: operator[] on a const Json is undefined for a missing key.
  if (!root.contains(key)) throw std::runtime_error(std::string("/") + key + ": missing");
  const Json& value = root[key];
  if (!value.is_number_integer()) throw std::runtime_error(std::string("/") + key + ": expected a whole number");
  // Read as a long long so that 5000000000 fails the range check instead of wrapping into a
  // plausible int.
  const long long n = value.get<long long>();
  if (n < low || n > high)
    throw std::runtime_error(std::string("/") + key + ": expected " + std::to_string(low) + " to " +
                             std::to_string(high) + ", got " + std::to_string(n));
  return int(n);
}

}  // namespace

WindowSettings WindowSettings::load(const std::filesystem::path& file) {
  WindowSettings settings;
  std::error_code error;
  if (!std::filesystem::exists(file, error)) return settings;
  try {
    std::ifstream in(file);
    const Json root = Json::parse(in);
    if (!root.is_object()) throw std::runtime_error("expected an object");
    // Filled separately from the defaults, so nothing half-read escapes: width 800 with no height
    // gives 1280 x 720, not 800 x 720.
    WindowSettings read;
    read.size = {readSize(root, "width", minSize.x, maxSize.x), readSize(root, "height", minSize.y, maxSize.y)};
    // Optional, unlike the sizes: when absent, the default false stands.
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
  std::filesystem::path temporary = file;
  temporary += ".tmp";
  {
    // The inner scope closes the stream before the rename, which Windows can refuse for an open
    // file.
    std::ofstream out(temporary, std::ios::trunc);
    out << root.dump(2) << '\n';
    // Writes are buffered, so a full disk may only show at the flush; a file that failed to open
    // is caught here as well.
    if (!out.flush()) {
      Log::warning("Window settings: cannot write " + temporary.string());
      return false;
    }
  }
  std::error_code error;
  std::filesystem::rename(temporary, file, error);
  if (error) {
    Log::warning("Window settings: cannot replace " + file.string() + ": " + error.message());
    std::filesystem::remove(temporary, error);
    return false;
  }
  return true;
}

}  // namespace sl
