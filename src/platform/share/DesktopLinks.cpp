/*
 * Passes links to the system's opener and text to the clipboard, once a window system is known to
 * be there. A link goes through a fixed order: the form check, the swap of a store link for its
 * web page, the desktop check, then SDL. A refused link is only logged, while a missing desktop or
 * a failed opener shows the player a Notice.
 */
#include "platform/share/DesktopLinks.h"

#include <SDL2/SDL.h>

#include <cctype>

#include "platform/engine/Log.h"
#include "platform/share/StoreLinks.h"
#include "platform/ui/Notice.h"

namespace sl {

bool DesktopLinks::isOpenableUrl(const std::string& url) {
  size_t colon = url.find(':');
  // Starting with a letter rules out option-like "-x:y" and paths such as "/a:b".
  if (colon == std::string::npos || colon == 0 || !std::isalpha(static_cast<unsigned char>(url[0]))) return false;
  for (size_t i = 0; i < colon; ++i) {
    unsigned char c = static_cast<unsigned char>(url[i]);
    if (!std::isalnum(c) && c != '+' && c != '-' && c != '.') return false;
  }
  // The cast keeps bytes from 0x80 up from turning negative where char is signed, and so from
  // counting as control characters.
  for (char c : url)
    if (static_cast<unsigned char>(c) <= ' ' || c == 0x7f) return false;
  return true;
}

bool DesktopLinks::hasDesktop() {
  if (!SDL_WasInit(SDL_INIT_VIDEO)) return false;
  const char* driver = SDL_GetCurrentVideoDriver();
  if (!driver) return false;
  std::string name = driver;
  return name != "offscreen" && name != "dummy";
}

void DesktopLinks::open(const std::string& url) {
  if (!isOpenableUrl(url)) {
    Log::warning("links: refused to open \"" + url + "\": not a link");
    return;
  }
  std::string link = url;
  // A desktop has no store application to take "market:" links: its web page stands in.
  if (std::optional<std::string> page = StoreLinks::webPageFor(url)) {
    Log::info("links: no store application here; opening " + *page + " instead");
    link = *page;
  }
  // Tested after the swap, so the Notice names a web page the player can open elsewhere.
  if (!hasDesktop()) {
    Notice::show("Cannot open links here. The page is " + link);
    return;
  }
  if (SDL_OpenURL(link.c_str()) != 0) {
    Log::warning("links: cannot open " + link + ": " + SDL_GetError());
    Notice::show("Could not open " + link);
  }
}

bool DesktopLinks::copyToClipboard(const std::string& text) {
  if (!hasDesktop()) return false;
  if (SDL_SetClipboardText(text.c_str()) != 0) {
    Log::warning(std::string("share: cannot copy to the clipboard: ") + SDL_GetError());
    return false;
  }
  return true;
}

}  // namespace sl
