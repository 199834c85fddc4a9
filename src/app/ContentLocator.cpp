/*
 * Picks the content folder from up to three places and reads the first scene's name from the
 * settings. find returns an override or the source tree's folder without testing that it exists;
 * only the folder beside the executable is tested. firstScene reads from Content::directory(), not
 * from a result of find.
 */
#include "app/ContentLocator.h"

#include <SDL2/SDL.h>

#include "platform/engine/Content.h"
#include "platform/engine/ContentError.h"
#include "platform/engine/JsonReader.h"
#include "platform/engine/LoadContext.h"

namespace sl {

std::filesystem::path ContentLocator::find(const std::optional<std::filesystem::path>& override,
                                           const std::optional<std::filesystem::path>& executableDir) {
  if (override) return *override;
  if (executableDir) {
    std::error_code error;
    std::filesystem::path beside = *executableDir / "content";
    if (std::filesystem::is_directory(beside, error)) return beside;
  }
  return std::filesystem::path(SIGHTLINE_SOURCE_DIR) / "content";
}

std::optional<std::filesystem::path> ContentLocator::executableDir() {
  char* base = SDL_GetBasePath();
  if (!base) return std::nullopt;
  std::filesystem::path dir(base);
  // SDL hands the buffer over to the caller, and dir already holds a copy of the text.
  SDL_free(base);
  return dir;
}

std::string ContentLocator::firstScene() {
  const std::string file = "content/settings.json";
  const Json settings = readJsonFile(Content::directory() / "settings.json", file);
  // contains comes before operator[], which must not be given an absent key on a const object.
  if (!settings.is_object() || !settings.contains("firstScene") || !settings["firstScene"].is_string())
    throw ContentError(file, "/firstScene", "expected the name of the scene a run starts in");
  std::string name = settings["firstScene"].get<std::string>();
  if (!Content::isSafeName(name))
    throw ContentError(file, "/firstScene", "\"" + name + "\" is not a scene name inside the content folder");
  return name;
}

}  // namespace sl
