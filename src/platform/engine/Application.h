#pragma once
#include <functional>
#include <string>
#include <vector>

namespace sl {

// Application services: the package identifier, opening links, quitting, the display mode, the
// frame-rate target.
// The window layer installs the desktop's link opener; headless runs only record the links.
class Application {
public:
  static const std::string& packageIdentifier();
  static void setPackageIdentifier(std::string identifier);

  // Hands the link to the installed opener (never a shell) and records it.
  static void openUrl(const std::string& url);
  static void setUrlOpener(std::function<void(const std::string&)> opener);
  static const std::vector<std::string>& openedUrls();
  static void clearOpenedUrls();

  // Ends the main loop after the current frame.
  static void quit();
  static bool quitRequested();
  static void resetQuit();

  // The desktop window's fullscreen and vertical sync. The window layer installs the handler
  // that applies a change at once and reports the window's own changes (a fullscreen key)
  // through noteDisplayMode; without a window they are only recorded.
  static bool fullscreen();
  static bool vsync();
  static void setFullscreen(bool on);
  static void setVsync(bool on);
  static void setDisplayModeHandler(std::function<void(bool fullscreen, bool vsync)> handler);
  static void noteDisplayMode(bool fullscreen, bool vsync);

  // Frames per second the window loop aims for; 0 or less means as fast as vsync allows.
  static int targetFrameRate();
  static void setTargetFrameRate(int fps);
};

}  // namespace sl
