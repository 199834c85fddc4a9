/*
 * Keeps the table that links virtual buttons to keys and mouse buttons, and saves the player's
 * changes by input name. load and resetToDefaults both start again from the built-in table, and
 * bind edits it in place. Followers are never stored: moveFollowers copies their input from the
 * button they follow, so it has to run after a change to that button. Lookups walk the table in
 * order, which also decides who wins when stored inputs clash.
 */
#include "platform/input/DesktopMapping.h"

#include <algorithm>
#include <array>
#include <cctype>

#include "platform/engine/Log.h"
#include "platform/math/Slot.h"
#include "platform/store/Prefs.h"

namespace sl {
namespace {

const std::vector<DesktopBinding>& defaultBindings() {
  // The order matters: when stored bindings clash, load lets the earlier entry keep the input. A
  // fourth value names the button to follow, and that name must match an entry exactly.
  static const std::vector<DesktopBinding> bindings = {
      {"Fire", DeviceInput::ofMouse(0)},
      {"Zoom", DeviceInput::ofMouse(1)},
      {"Reload", DeviceInput::ofKey(SDL_SCANCODE_R)},
      {"Crouch", DeviceInput::ofKey(SDL_SCANCODE_C)},
      {"Jump", DeviceInput::ofKey(SDL_SCANCODE_SPACE)},
      {"Sprint", DeviceInput::ofKey(SDL_SCANCODE_LSHIFT)},
      {"Steady", DeviceInput::ofKey(SDL_SCANCODE_LSHIFT), false, "Sprint"},
      {"Use", DeviceInput::ofKey(SDL_SCANCODE_F)},
      {"Melee", DeviceInput::ofKey(SDL_SCANCODE_V)},
      {"Grenade", DeviceInput::ofKey(SDL_SCANCODE_G)},
      {"Toggle Camera", DeviceInput::ofKey(SDL_SCANCODE_T)},
      {"Lean Left", DeviceInput::ofKey(SDL_SCANCODE_Q)},
      {"Lean Right", DeviceInput::ofKey(SDL_SCANCODE_E)},
      {"Switch Weapon", DeviceInput::ofKey(SDL_SCANCODE_TAB)},
      {"Pause", DeviceInput::ofKey(SDL_SCANCODE_ESCAPE), true},
  };
  return bindings;
}

// The index is the mouse button number, so name() and fromName() stay inverse only while this
// order holds.
constexpr std::array<const char*, 5> kMouseNames = {"Mouse Left", "Mouse Right", "Mouse Middle", "Mouse 4", "Mouse 5"};

bool sameText(const std::string& a, const std::string& b) {
  // The four-iterator form also compares lengths, so "Mouse" does not match "Mouse 4".
  return std::equal(a.begin(), a.end(), b.begin(), b.end(), [](char x, char y) {
    // tolower is undefined for negative values, which a plain char above 127 may hold, hence the
    // casts.
    return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
  });
}

}  // namespace

std::string DeviceInput::name() const {
  if (isMouse()) return mouseButton < int(kMouseNames.size()) ? kMouseNames[slot(mouseButton)] : "";
  return key == SDL_SCANCODE_UNKNOWN ? "" : keyName(key);
}

std::optional<DeviceInput> DeviceInput::fromName(const std::string& name) {
  for (int i = 0; i < int(kMouseNames.size()); ++i)
    if (sameText(name, kMouseNames[slot(i)])) return ofMouse(i);
  if (std::optional<Key> key = keyFromName(name)) return ofKey(*key);
  return std::nullopt;
}

DesktopMapping::DesktopMapping() : bindings_(defaultBindings()) {}

std::span<const DesktopBinding> DesktopMapping::defaults() { return defaultBindings(); }

std::string DesktopMapping::storeKey(const std::string& button) {
  std::string key = "Bind";
  for (char c : button)
    if (c != ' ') key += c;
  return key;
}

std::vector<std::string> DesktopMapping::buttonsFor(DeviceInput input) const {
  std::vector<std::string> buttons;
  // An unbound binding equals an unbound input, so without the bound() test asking about no input
  // would list the buttons that have none.
  for (const DesktopBinding& b : bindings_)
    if (input.bound() && b.input == input) buttons.push_back(b.button);
  return buttons;
}

const std::string* DesktopMapping::buttonFor(DeviceInput input) const {
  // Skipping followers makes the default Left Shift give "Sprint" and not "Steady", though
  // buttonsFor lists both.
  for (const DesktopBinding& b : bindings_)
    if (b.follows.empty() && b.input == input) return &b.button;
  return nullptr;
}

void DesktopMapping::moveFollowers() {
  // If the followed button has been left unbound, the follower becomes unbound as well. A follower
  // whose leader is not in the table keeps its input.
  for (DesktopBinding& follower : bindings_)
    if (!follower.follows.empty())
      if (std::optional<DeviceInput> led = inputOf(follower.follows)) follower.input = *led;
}

std::optional<DeviceInput> DesktopMapping::inputOf(const std::string& button) const {
  for (const DesktopBinding& b : bindings_)
    if (b.button == button) return b.input;
  return std::nullopt;
}

// The pointer leads into bindings_, so it must not be kept across an assignment to the whole
// table.
DesktopBinding* DesktopMapping::find(const std::string& button) {
  auto it =
      std::find_if(bindings_.begin(), bindings_.end(), [&](const DesktopBinding& b) { return b.button == button; });
  return it == bindings_.end() ? nullptr : &*it;
}

void DesktopMapping::store(const DesktopBinding& binding) const {
  Prefs::setString(storeKey(binding.button), binding.input.name());
}

bool DesktopMapping::bind(const std::string& button, DeviceInput input) {
  DesktopBinding* rebound = find(button);
  if (!rebound || !rebound->rebindable() || !input.bound()) return false;
  if (rebound->input == input) return true;
  // Checked in a loop of its own before anything changes, so a refusal leaves both the table and
  // the store as they were.
  for (const DesktopBinding& other : bindings_)
    if (other.fixed && other.input == input) return false;
  for (DesktopBinding& other : bindings_) {
    if (&other == rebound || !other.follows.empty() || other.input != input) continue;
    // Takes the former input before it is overwritten below. With Reload on R and Use on F,
    // binding Reload to F puts Use on R.
    other.input = rebound->input;
    store(other);
  }
  rebound->input = input;
  store(*rebound);
  moveFollowers();
  return true;
}

void DesktopMapping::resetToDefaults() {
  bindings_ = defaultBindings();
  // Followers are left out because their input is derived again from the button they follow.
  for (const DesktopBinding& b : bindings_)
    if (b.follows.empty()) store(b);
}

void DesktopMapping::load() {
  bindings_ = defaultBindings();
  for (DesktopBinding& binding : bindings_) {
    // Fixed buttons and followers ignore the store, so an entry written there for them has no
    // effect.
    if (!binding.rebindable()) continue;
    const std::string key = storeKey(binding.button);
    const std::string stored = Prefs::getString(key);
    if (stored.empty()) continue;
    std::optional<DeviceInput> input = DeviceInput::fromName(stored);
    if (!input) {
      // NOLINTNEXTLINE(performance-inefficient-string-concatenation): once per broken stored key
      Log::warning("Persistent store: " + key + " holds \"" + stored + "\", which is no key or mouse button; " +
                   binding.button + " keeps " + binding.input.name());
      continue;
    }
    binding.input = *input;
  }
  // An edited store may give two buttons one input: the first keeps it, the later one is left
  // unbound for the player to bind again.
  for (auto it = bindings_.begin(); it != bindings_.end(); ++it) {
    // Looks only at earlier entries, which are settled by now. A clash with a default counts too:
    // if the store moves Fire to Space and has nothing for Jump, Jump is the one left unbound.
    const bool taken = std::any_of(bindings_.begin(), it,
                                   [&](const DesktopBinding& b) { return b.follows.empty() && b.input == it->input; });
    // Unbound entries compare equal to each other, so they must be passed over here or they would
    // be reported as clashes.
    if (!taken || !it->input.bound() || !it->follows.empty()) continue;
    Log::warning("Persistent store: " + storeKey(it->button) + " gives " + it->input.name() +
                 ", which an earlier button already has; " + it->button + " is left unbound");
    it->input = DeviceInput{};
  }
  // Runs last, so followers copy inputs that have already been checked for clashes.
  moveFollowers();
}

}  // namespace sl
