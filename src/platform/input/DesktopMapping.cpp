#include "platform/input/DesktopMapping.h"

#include <array>

namespace sl {
namespace {

constexpr std::array kBindings = {
    DesktopBinding{"Fire", SDL_SCANCODE_UNKNOWN, 0},
    DesktopBinding{"Zoom", SDL_SCANCODE_UNKNOWN, 1},
    DesktopBinding{"Reload", SDL_SCANCODE_R},
    DesktopBinding{"Crouch", SDL_SCANCODE_C},
    DesktopBinding{"Jump", SDL_SCANCODE_SPACE},
    DesktopBinding{"Sprint", SDL_SCANCODE_LSHIFT},
    DesktopBinding{"Steady", SDL_SCANCODE_LSHIFT},
    DesktopBinding{"Use", SDL_SCANCODE_F},
    DesktopBinding{"Melee", SDL_SCANCODE_V},
    DesktopBinding{"Grenade", SDL_SCANCODE_G},
    DesktopBinding{"Toggle Camera", SDL_SCANCODE_T},
    DesktopBinding{"Lean Left", SDL_SCANCODE_Q},
    DesktopBinding{"Lean Right", SDL_SCANCODE_E},
    DesktopBinding{"Switch Weapon", SDL_SCANCODE_TAB},
    DesktopBinding{"Pause", SDL_SCANCODE_ESCAPE},
};

}  // namespace

std::span<const DesktopBinding> DesktopMapping::bindings() { return kBindings; }

std::vector<const char*> DesktopMapping::buttonsForKey(Key key) {
  std::vector<const char*> buttons;
  for (const DesktopBinding& b : kBindings)
    if (b.mouseButton < 0 && b.key == key) buttons.push_back(b.button);
  return buttons;
}

const char* DesktopMapping::buttonForMouse(int mouseButton) {
  for (const DesktopBinding& b : kBindings)
    if (b.mouseButton == mouseButton) return b.button;
  return nullptr;
}

}  // namespace sl
