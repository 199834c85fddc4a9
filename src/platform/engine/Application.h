#pragma once
#include <functional>
#include <string>
#include <vector>

namespace sl {

// Application services: the package identifier, opening links, quitting, the frame-rate target.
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

  // Frames per second the window loop aims for; 0 or less means as fast as vsync allows.
  static int targetFrameRate();
  static void setTargetFrameRate(int fps);
};

}  // namespace sl
