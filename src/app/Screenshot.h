#pragma once
#include <filesystem>
#include <functional>
#include <string>

namespace sl {

class Display;
class Engine;

// Pictures of the running game as PNG files: `--screenshot FILE.png --at SECONDS` and the
// console's `screenshot FILE.png`.
class Screenshot {
public:
  // Empty when `file` can be written as a screenshot, else why not: it must end in ".png" and
  // its folder must exist.
  static std::string checkFile(const std::filesystem::path& file);

  // Draws the engine's current state on `display` and writes it to `file`; logs what it wrote.
  // Throws std::runtime_error naming the file when it cannot be written.
  static void take(Engine& engine, Display& display, const std::filesystem::path& file);

  // Runs `step` (one fixed frame) until the game time reaches `seconds`, or, while the game's
  // time is frozen (time scale 0), until its unscaled time does; stops early if the game quits.
  static void runUntil(Engine& engine, double seconds, const std::function<void()>& step);

  // The console's `screenshot FILE.png`: the current frame, in the run's window, or headless
  // in an invisible one opened for the picture.
  static void registerCommand();
};

}  // namespace sl
