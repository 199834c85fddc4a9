/*
 * Converts between key names and scancodes through SDL, with an empty optional for an unknown
 * name.
 */
#include "platform/input/Key.h"

#include <SDL2/SDL_keyboard.h>

namespace sl {

std::optional<Key> keyFromName(const std::string& name) {
  Key key = SDL_GetScancodeFromName(name.c_str());
  if (key == SDL_SCANCODE_UNKNOWN) return std::nullopt;
  return key;
}

std::string keyName(Key key) { return SDL_GetScancodeName(key); }

}  // namespace sl
