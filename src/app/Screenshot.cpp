/*
 * Draws the game and saves the picture as a PNG, for both the command-line option and the console
 * command. The command borrows the current display or opens an offscreen one for a single picture,
 * then shares take with the option. runUntil only advances time; the caller supplies the step and
 * calls take afterwards.
 */
#include "app/Screenshot.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <memory>
#include <mutex>

#include "app/Display.h"
#include "platform/engine/Application.h"
#include "platform/engine/Console.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"

namespace sl {
namespace {

// The parameter is unsigned char because tolower is undefined for negative values. Lowering the
// extension lets "Shot.PNG" pass the check.
std::string lower(std::string text) {
  std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return char(std::tolower(c)); });
  return text;
}

void screenshotCommand(ConsoleContext& context, const std::vector<std::string>& args) {
  Console::expectArgs(args, 1, 1);
  const std::filesystem::path file = args[0];
  // Checked before any display is opened, so a bad file name costs nothing.
  if (std::string problem = Screenshot::checkFile(file); !problem.empty()) throw CommandError(problem);
  Display* display = Display::current();
  // Owns the temporary display and lives outside the try block, so the raw pointer stays valid
  // until the picture is taken.
  std::unique_ptr<Display> invisible;
  try {
    if (!display) {
      Display::Options options;
      options.forceOffscreen = true;
      invisible = std::make_unique<Display>(context.engine, options);
      display = invisible.get();
    }
    Screenshot::take(context.engine, *display, file);
  } catch (const std::runtime_error& error) {
    throw CommandError(std::string("screenshot: ") + error.what());
  }
}

}  // namespace

std::string Screenshot::checkFile(const std::filesystem::path& file) {
  if (lower(file.extension().string()) != ".png")
    return "a screenshot is a PNG file: \"" + file.string() + "\" does not end in .png";
  std::error_code error;
  const std::filesystem::path folder = file.parent_path();
  // A bare "shot.png" has an empty parent path, which means the current folder and needs no check.
  if (!folder.empty() && !std::filesystem::is_directory(folder, error))
    return "no folder \"" + folder.string() + "\" for the screenshot " + file.string();
  if (std::filesystem::is_directory(file, error)) return "\"" + file.string() + "\" is a folder";
  return {};
}

void Screenshot::take(Engine& engine, Display& display, const std::filesystem::path& file) {
  // Dear ImGui sizes auto-fitting windows one frame late; a frame drawn first and thrown away
  // gives the captured one its final layout.
  if (!display.drawsEveryFrame()) display.draw();
  display.draw();
  // Captured between draw and present, because a buffer swap need not preserve the contents of the
  // back buffer.
  const Image picture = display.capture();
  display.present();
  picture.savePng(file);
  char when[32];
  std::snprintf(when, sizeof when, "%.2f", engine.clock().time);
  Log::info("Screenshot " + file.string() + " (" + std::to_string(picture.width()) + " x " +
            std::to_string(picture.height()) + ") at game time " + when + " s");
}

void Screenshot::runUntil(Engine& engine, double seconds, const std::function<void()>& step) {
  // A hair of tolerance: sixty 1/60 s steps may add up to just under 1 second.
  auto reached = [&] {
    const Clock& clock = engine.clock();
    // The unscaled clock counts only while time is frozen. Without it, a game that freezes at 0.5
    // s would never reach a target of 2 s, and the loop would go on until something quit.
    return clock.time >= seconds - 1e-9 || (clock.timeScale == 0.f && clock.unscaledTime >= seconds - 1e-9);
  };
  while (!reached() && !engine.quitRequested() && !Application::quitRequested()) step();
}

void Screenshot::registerCommand() {
  // Keeps the command from being added twice when several sessions run in one process.
  static std::once_flag once;
  std::call_once(once, [] { Console::addCommand("screenshot", "screenshot FILE.png", screenshotCommand); });
}

}  // namespace sl
