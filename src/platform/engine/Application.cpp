/*
 * Holds process-wide application state in one record, which the static methods read and write.
 * Quit and the frame rate are plain values that others must poll, while links and display changes
 * also go to a callback if one is installed. No lock guards the record, so calls from several
 * threads need outside ordering.
 */
#include "platform/engine/Application.h"

#include "platform/engine/Log.h"

namespace sl {
namespace {
struct AppState {
  std::string packageIdentifier = "com.sightline.sniper";
  std::function<void(const std::string&)> opener;
  std::vector<std::string> opened;
  bool quit = false;
  int targetFrameRate = 60;
  bool fullscreen = false;
  bool vsync = true;
  std::function<void(bool, bool)> displayMode;
};
// Built on first use, so the methods also work during other files' static initialisation.
AppState& state() {
  static AppState s;
  return s;
}
}  // namespace

const std::string& Application::packageIdentifier() { return state().packageIdentifier; }
void Application::setPackageIdentifier(std::string identifier) { state().packageIdentifier = std::move(identifier); }

void Application::openUrl(const std::string& url) {
  state().opened.push_back(url);
  Log::info("open link: " + url);
  if (state().opener) state().opener(url);
}

void Application::setUrlOpener(std::function<void(const std::string&)> opener) { state().opener = std::move(opener); }
const std::vector<std::string>& Application::openedUrls() { return state().opened; }
void Application::clearOpenedUrls() { state().opened.clear(); }

void Application::quit() { state().quit = true; }
bool Application::quitRequested() { return state().quit; }
void Application::resetQuit() { state().quit = false; }

bool Application::fullscreen() { return state().fullscreen; }
bool Application::vsync() { return state().vsync; }

// The new value is stored before the handler runs, and the handler gets both flags, so it need not
// ask back.
void Application::setFullscreen(bool on) {
  state().fullscreen = on;
  if (state().displayMode) state().displayMode(on, state().vsync);
}

void Application::setVsync(bool on) {
  state().vsync = on;
  if (state().displayMode) state().displayMode(state().fullscreen, on);
}

void Application::setDisplayModeHandler(std::function<void(bool, bool)> handler) {
  state().displayMode = std::move(handler);
}

// Does not call the handler: a window reporting its own change would otherwise be told to apply it
// again.
void Application::noteDisplayMode(bool fullscreen, bool vsync) {
  state().fullscreen = fullscreen;
  state().vsync = vsync;
}

int Application::targetFrameRate() { return state().targetFrameRate; }
void Application::setTargetFrameRate(int fps) { state().targetFrameRate = fps; }

}  // namespace sl
