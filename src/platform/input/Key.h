#pragma once
#include <SDL2/SDL_scancode.h>

#include <optional>
#include <string>

namespace sl {

// A keyboard key by its position on the keyboard (SDL's scancodes), so WASD stays WASD on any
// layout.
using Key = SDL_Scancode;

// SDL's key names, any case: "W", "Space", "Left Shift", "Tab", "Up". None for an unknown name.
std::optional<Key> keyFromName(const std::string& name);
std::string keyName(Key key);

}  // namespace sl
