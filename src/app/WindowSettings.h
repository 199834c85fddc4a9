#pragma once
#include <filesystem>
#include <glm/vec2.hpp>

namespace sl {

// The game window's size and fullscreen state, kept between runs in a small JSON file in the
// data folder (not in the game's persistent store: it belongs to this machine, not to the player).
struct WindowSettings {
  static constexpr const char* fileName = "window.json";
  // Sizes outside this range are a broken file, not a wish: a window must stay usable.
  static constexpr glm::ivec2 minSize{320, 240};
  static constexpr glm::ivec2 maxSize{16384, 16384};

  // Screen coordinates, outside fullscreen.
  glm::ivec2 size{1280, 720};
  bool fullscreen = false;

  // Defaults when the file is missing; a broken or out-of-range file, or something other than a
  // plain file (a FIFO is never opened to wait on), gives defaults after one log warning naming
  // the file and what is wrong with it.
  static WindowSettings load(const std::filesystem::path& file);
  // Writes through a temporary file and a rename, so a crash mid-write keeps the old settings.
  // False, after a log warning, when the folder cannot be written; false without one when a
  // folder stands in the file's place (the load named it).
  bool save(const std::filesystem::path& file) const;
};

}  // namespace sl
