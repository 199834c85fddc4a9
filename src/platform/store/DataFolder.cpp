/*
 * Picks the folder for persistent files, from the override or from SDL. An override wins outright:
 * when it cannot be created the result is null, with no fallback to the user's folder. SDL's
 * choice depends on the environment, which is therefore corrected before SDL is asked.
 */
#include "platform/store/DataFolder.h"

#include <SDL.h>

#include <cstdlib>
#include <memory>
#include <string>
#include <system_error>

#include "platform/engine/Log.h"
#include "platform/engine/Printable.h"

namespace sl {

std::optional<std::filesystem::path> DataFolder::resolve(const std::optional<std::filesystem::path>& override) {
  if (override) {
    std::error_code error;
    // Made absolute so that a later change of working directory does not move the folder.
    std::filesystem::path folder = std::filesystem::absolute(*override, error);
    if (!error) std::filesystem::create_directories(folder, error);
    if (error) {
      Log::warning("Data folder " + printable(override->string()) + " could not be created: " + error.message());
      return std::nullopt;
    }
    return folder;
  }
  // XDG's base-directory rules call a relative path invalid, to be ignored.
  const char* xdg = std::getenv("XDG_DATA_HOME");
  if (xdg && !std::filesystem::path(xdg).is_absolute()) unsetenv("XDG_DATA_HOME");
  std::unique_ptr<char, decltype(&SDL_free)> pref(SDL_GetPrefPath("Sightline", "sightline"), SDL_free);
  if (!pref) {
    Log::warning(std::string("Data folder: SDL_GetPrefPath failed: ") + SDL_GetError());
    return std::nullopt;
  }
  // SDL's path ends in a separator: "/a/b/" becomes "/a/b", and the size test keeps a lone "/".
  std::string folder = pref.get();
  while (folder.size() > 1 && folder.back() == '/') folder.pop_back();
  return std::filesystem::path(folder);
}

}  // namespace sl
