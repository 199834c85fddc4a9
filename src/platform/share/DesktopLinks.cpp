/*
 * Checks links and passes them, or clipboard text, to SDL. Opening a link tests its format first
 * and the desktop second, so a malformed link is logged even in a headless run, while a
 * well-formed one is then dropped silently.
 */
#include "platform/share/DesktopLinks.h"

#include <SDL2/SDL.h>

#include <cctype>

#include "platform/engine/Log.h"

namespace sl {

bool DesktopLinks::isOpenableUrl(const std::string& url) {
  size_t colon = url.find(':');
  if (colon == std::string::npos || colon == 0 || !std::isalpha(static_cast<unsigned char>(url[0]))) return false;
  for (size_t i = 0; i < colon; ++i) {
    unsigned char c = static_cast<unsigned char>(url[i]);
    if (!std::isalnum(c) && c != '+' && c != '-' && c != '.') return false;
  }
  for (unsigned char c : url)
    if (c <= ' ' || c == 0x7f) return false;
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
  if (!hasDesktop()) return;
  if (SDL_OpenURL(url.c_str()) != 0) Log::warning("links: cannot open " + url + ": " + SDL_GetError());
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
