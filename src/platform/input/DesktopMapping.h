#pragma once
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "platform/input/Key.h"

namespace sl {

// A key, or a mouse button (0 left, 1 right, 2 middle, 3 and 4 the side buttons).
struct DeviceInput {
  Key key = SDL_SCANCODE_UNKNOWN;
  int mouseButton = -1;

  static DeviceInput ofKey(Key key) { return {key, -1}; }
  static DeviceInput ofMouse(int button) { return {SDL_SCANCODE_UNKNOWN, button}; }
  bool isMouse() const { return mouseButton >= 0; }
  bool bound() const { return isMouse() || key != SDL_SCANCODE_UNKNOWN; }
  bool operator==(const DeviceInput&) const = default;

  // "Mouse Left", "Mouse Right", "Mouse Middle", "Mouse 4", "Mouse 5", or SDL's key name ("R",
  // "Left Shift"); "" for nothing.
  std::string name() const;
  // The inverse of name(), any case; none for a name that is neither.
  static std::optional<DeviceInput> fromName(const std::string& name);
};

// One virtual button of the touch-input layer and the desktop key or mouse button that holds it.
struct DesktopBinding {
  std::string button;
  DeviceInput input;
  // Not for the player to move: Escape is every screen's way back, and pauses a level.
  bool fixed = false;
  // Held by whatever holds that other button, and moved with it ("Steady" shares Left Shift
  // with "Sprint": running and a held breath never meet, one is for moving, one for aiming).
  std::string follows = {};
  bool rebindable() const { return !fixed && follows.empty(); }
  bool operator==(const DesktopBinding&) const = default;
};

// How a keyboard and mouse stand in for the on-screen controls: one key or mouse button for each
// virtual button (the README's "Desktop input mapping" lists the defaults). The player may
// rebind any of them; each rebound button is kept under "Bind" + its name without spaces
// ("BindFire", "BindLeanLeft") as the input's name. Virtual axes of the same name as a device
// axis ("Horizontal", "Vertical", "Mouse X", "Mouse Y", "Mouse Scroll Wheel") mirror it.
class DesktopMapping {
public:
  DesktopMapping();

  static std::span<const DesktopBinding> defaults();
  // The persistent key of a button's binding.
  static std::string storeKey(const std::string& button);

  // In the defaults' order.
  std::span<const DesktopBinding> bindings() const { return bindings_; }
  // The virtual buttons an input holds: none, one, or one and those that follow it.
  std::vector<std::string> buttonsFor(DeviceInput input) const;
  // The one the player bound to the input (not a follower), or none.
  const std::string* buttonFor(DeviceInput input) const;
  // None for a button the mapping does not have.
  std::optional<DeviceInput> inputOf(const std::string& button) const;

  // Binds the button to the input, in memory and in the store. A button that already had the
  // input gets the rebound button's former input, so no input holds two buttons and no button
  // is left without one; followers move with the button they follow. False for an unknown, fixed
  // or following button, an unbound input, or the input of a fixed button.
  bool bind(const std::string& button, DeviceInput input);
  // Every button back to its default, stored.
  void resetToDefaults();
  // The defaults with what the store holds over them. A stored name that is no input keeps the
  // default; an input an earlier button already holds leaves the later one unbound; both are
  // reported in the log.
  void load();

private:
  DesktopBinding* find(const std::string& button);
  void store(const DesktopBinding& binding) const;
  void moveFollowers();

  std::vector<DesktopBinding> bindings_;
};

}  // namespace sl
