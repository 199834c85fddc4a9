#pragma once
#include <string>

namespace sl {

// Hands links and clipboard text to the desktop through SDL: the system's own URL handler is
// started with the link as a single argument, never through a shell. Without a desktop (headless
// runs, the offscreen video driver) nothing leaves the game.
class DesktopLinks {
public:
  DesktopLinks() = delete;

  // A scheme ("https:", "market:") first, and no spaces or control characters: anything else
  // could be taken by the URL handler as an option or a file.
  static bool isOpenableUrl(const std::string& url);
  // The opener the application installs (Application::setUrlOpener). Refused links and failures
  // are logged as warnings.
  static void open(const std::string& url);
  // False when there is no desktop clipboard or SDL refuses.
  static bool copyToClipboard(const std::string& text);
  // A window system is running that links and the clipboard can go to.
  static bool hasDesktop();
};

}  // namespace sl
