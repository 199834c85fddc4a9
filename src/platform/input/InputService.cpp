/*
 * Turns SDL events and scripted device changes into per-frame input state. Each setter packs its
 * change as an InputEvent for submit(), which either hands it to the shut-out listener or records
 * it and passes it to apply(); a replay calls apply() directly, so both routes share one path.
 * Between frames, changes gather in pending fields and button states. beforeUpdate() then
 * publishes them in one go, feeds the fingers to the on-screen controls and commits the virtual
 * layer last.
 */
#include "platform/input/InputService.h"

#include <algorithm>

#include <SDL2/SDL.h>

#include "platform/engine/Time.h"
#include "platform/input/DesktopMapping.h"
#include "platform/math/Slot.h"

namespace sl {
namespace {

// Device buttons have one holder each; mapped virtual buttons are held per key or mouse button
// so that two keys of one name release it only when both are up.
constexpr InputHolder kDeviceHolder = 2;
// Holder ids live in separate ranges, so a key, a mouse button and an on-screen control can hold
// one virtual button without releasing each other's hold. Scancode 4 (A) becomes 0x10004, and
// mouse button 0 becomes 0x20000.
InputHolder keyHolder(Key key) { return 0x10000 + static_cast<InputHolder>(key); }
InputHolder mouseHolder(int button) { return 0x20000 + static_cast<InputHolder>(button); }

// SDL counts left, middle, right as 1, 2, 3, while the game uses 0, 2, 1 for them. An unknown
// button gives -1, which applyMouseButton drops.
int mouseIndex(Uint8 sdlButton) {
  switch (sdlButton) {
    case SDL_BUTTON_LEFT: return 0;
    case SDL_BUTTON_RIGHT: return 1;
    case SDL_BUTTON_MIDDLE: return 2;
    case SDL_BUTTON_X1: return 3;
    case SDL_BUTTON_X2: return 4;
    default: return -1;
  }
}

}  // namespace

// The virtual layer reads device axes through this callback. It captures this, so it is valid only
// while the service stays at its address.
InputService::InputService(Engine&) {
  mapping_.load();
  virtual_.setMirror([this](const std::string& name) {
    // A window over the screen frees the pointer for its buttons: moving it there is not looking.
    if (windowOpen() && (name == "Mouse X" || name == "Mouse Y")) return 0.f;
    return axisRaw(name);
  });
}

InputService::~InputService() { captureMouse(false); }

// SDL measures y downwards from the top, so positions are flipped against the current screen
// height and vertical motion is negated. Finger coordinates are fractions of the window: on 1280 x
// 720, a finger at (0.25, 0.25) lands at pixel (320, 540).
void InputService::handleEvent(const SDL_Event& event) {
  const glm::vec2 size(screenSize_);
  switch (event.type) {
    case SDL_KEYDOWN:
    case SDL_KEYUP:
      if (!event.key.repeat) setKey(event.key.keysym.scancode, event.type == SDL_KEYDOWN);
      break;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
      // The pointer moves before the button changes, because the press tests the UI blocker and
      // the picker at pointer_.
      setPointer({float(event.button.x), size.y - float(event.button.y)});
      setMouseButton(mouseIndex(event.button.button), event.type == SDL_MOUSEBUTTONDOWN,
                     event.button.which != SDL_TOUCH_MOUSEID);
      break;
    case SDL_MOUSEMOTION:
      setPointer({float(event.motion.x), size.y - float(event.motion.y)});
      // A finger's motion looks only through the on-screen controls: a thumb on the move stick
      // must not turn the view as well.
      if (event.motion.which != SDL_TOUCH_MOUSEID) moveMouse({float(event.motion.xrel), -float(event.motion.yrel)});
      break;
    case SDL_MOUSEWHEEL: {
      // Touchpads scroll in fractions of a notch.
      float notches = event.wheel.preciseY;
      if (event.wheel.direction == SDL_MOUSEWHEEL_FLIPPED) notches = -notches;
      scroll(notches);
      break;
    }
    case SDL_FINGERDOWN:
    case SDL_FINGERMOTION:
    case SDL_FINGERUP: {
      const glm::vec2 at(event.tfinger.x * size.x, (1.f - event.tfinger.y) * size.y);
      const TouchChange change = event.type == SDL_FINGERDOWN ? TouchChange::Down
                                 : event.type == SDL_FINGERUP ? TouchChange::Up
                                                              : TouchChange::Move;
      touch(event.tfinger.fingerId, at, change);
      break;
    }
    case SDL_WINDOWEVENT:
      if (event.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) setScreenSize({event.window.data1, event.window.data2});
      else if (event.window.event == SDL_WINDOWEVENT_FOCUS_LOST) loseFocus();
      break;
    default: break;
  }
}

// The gate for live changes. With live input closed nothing is recorded or applied; otherwise the
// recorder sees the change before it alters any state.
void InputService::submit(const InputEvent& event) {
  if (!liveInput_) {
    if (shutOut_) shutOut_(event);
    return;
  }
  if (recorder_) recorder_(event);
  apply(event);
}

void InputService::setKey(Key key, bool down) {
  submit({.kind = InputEvent::Kind::Keyboard, .code = key, .down = down});
}

void InputService::setMouseButton(int button, bool down, bool mapped) {
  submit({.kind = InputEvent::Kind::MouseButton, .code = button, .down = down, .mapped = mapped});
}

void InputService::setPointer(glm::vec2 position) { submit({.kind = InputEvent::Kind::Pointer, .value = position}); }

void InputService::moveMouse(glm::vec2 pixels) { submit({.kind = InputEvent::Kind::Motion, .value = pixels}); }

void InputService::scroll(float notches) { submit({.kind = InputEvent::Kind::Wheel, .value = {notches, 0.f}}); }

void InputService::touch(std::int64_t id, glm::vec2 position, TouchChange change) {
  submit({.kind = InputEvent::Kind::Touch, .code = id, .change = static_cast<std::uint8_t>(change), .value = position});
}

// The held keys are collected and sorted first, so the releases reach the recorder in the same
// order whatever the hash map's order. Only device holds count here, and the releases pass through
// submit(), so closed live input diverts them as well.
void InputService::letGoOfDevices() {
  std::vector<int> held;
  for (const auto& [key, state] : keys_)
    if (state.heldBy(kDeviceHolder)) held.push_back(key);
  std::sort(held.begin(), held.end());
  for (int key : held) setKey(static_cast<Key>(key), false);
  for (std::size_t button = 0; button < mouse_.size(); ++button)
    if (mouse_[button].heldBy(kDeviceHolder)) setMouseButton(static_cast<int>(button), false);
}

void InputService::loseFocus() { submit({.kind = InputEvent::Kind::FocusLost}); }

void InputService::setScreenSize(glm::ivec2 size) {
  // An empty size is dropped before it can be recorded, and the last usable size stays.
  if (size.x > 0 && size.y > 0) submit({.kind = InputEvent::Kind::ScreenSize, .value = glm::vec2(size)});
}

void InputService::apply(const InputEvent& event) {
  switch (event.kind) {
    case InputEvent::Kind::Keyboard:
      // A recorded change comes from a file: only keys SDL can name.
      if (event.code >= 0 && event.code < SDL_NUM_SCANCODES) applyKey(static_cast<Key>(event.code), event.down);
      return;
    case InputEvent::Kind::MouseButton:
      applyMouseButton(static_cast<int>(event.code), event.down, event.mapped);
      return;
    case InputEvent::Kind::Pointer: pointer_ = event.value; return;
    // Motion and wheel add up until the next frame: moves of (3, 0) and (5, -2) are read as (8,
    // -2), and 2 notches then half a notch as 0.25.
    case InputEvent::Kind::Motion: motionPending_ += event.value; return;
    case InputEvent::Kind::Wheel: wheelPending_ += event.value.x * kWheelPerNotch; return;
    case InputEvent::Kind::Touch:
      touchInUse_ = true;
      touchesPending_.push_back({event.code, event.value, static_cast<TouchChange>(event.change)});
      return;
    case InputEvent::Kind::FocusLost:
      releaseAll();
      focusLostPending_ = true;
      return;
    case InputEvent::Kind::ScreenSize:
      // Recorded sizes skip the check in setScreenSize, so the range is tested here, before the
      // conversion to int. NaN fails these comparisons too.
      if (event.value.x >= 1.f && event.value.y >= 1.f && event.value.x <= 65536.f && event.value.y <= 65536.f)
        screenSize_ = glm::ivec2(event.value);
      return;
  }
}

// Each mapped name is held under this key's own holder. The mapping is looked up again on release,
// which is why a change of bindings has to let go of the old names first.
void InputService::applyKey(Key key, bool down) {
  const std::vector<std::string> mapped = mapping_.buttonsFor(DeviceInput::ofKey(key));
  if (down) {
    touchInUse_ = false;
    keys_[key].press(kDeviceHolder);
    for (const std::string& name : mapped) virtual_.press(name, keyHolder(key));
  } else {
    keys_[key].release(kDeviceHolder);
    for (const std::string& name : mapped) virtual_.release(name, keyHolder(key));
  }
}

// Lets go of the virtual buttons of every binding, not just the changed one. The keys stay down in
// keys_, so a key still held must be pressed again to act on its virtual button.
bool InputService::rebind(const std::string& button, DeviceInput input) {
  // A key held across the change would otherwise release a different button than it pressed.
  for (const DesktopBinding& b : mapping_.bindings()) releaseMapped(b);
  return mapping_.bind(button, input);
}

void InputService::resetBindings() {
  for (const DesktopBinding& b : mapping_.bindings()) releaseMapped(b);
  mapping_.resetToDefaults();
}

// Must use the same holder ids as applyKey and applyMouseButton, or the hold would not be found.
// An unbound input holds nothing.
void InputService::releaseMapped(const DesktopBinding& binding) {
  if (binding.input.isMouse()) virtual_.release(binding.button, mouseHolder(binding.input.mouseButton));
  else if (binding.input.bound()) virtual_.release(binding.button, keyHolder(binding.input.key));
}

// Keys win over mouse buttons. If A (4) and Space (44) go down in one frame, the answer is A.
std::optional<DeviceInput> InputService::inputDown() const {
  // The lowest key of the frame, so a run does not depend on the map's order.
  std::optional<int> lowest;
  for (const auto& [key, state] : keys_)
    if (state.down() && (!lowest || key < *lowest)) lowest = key;
  if (lowest) return DeviceInput::ofKey(static_cast<Key>(*lowest));
  for (int button = 0; button < kMouseButtons; ++button)
    if (mouse_[slot(button)].down()) return DeviceInput::ofMouse(button);
  return std::nullopt;
}

void InputService::sceneActivated(Engine&) { reloadBindings(); }

// Equal bindings return early, so buttons held across a scene load stay held. Otherwise the
// release has to come before the move, while mapping_ still names the old buttons.
void InputService::reloadBindings() {
  DesktopMapping stored;
  stored.load();
  if (std::ranges::equal(stored.bindings(), mapping_.bindings())) return;
  for (const DesktopBinding& b : mapping_.bindings()) releaseMapped(b);
  mapping_ = std::move(stored);
}

void InputService::applyMouseButton(int button, bool down, bool mapped) {
  if (button < 0 || button >= kMouseButtons) return;
  const std::vector<std::string> names =
      mapped ? mapping_.buttonsFor(DeviceInput::ofMouse(button)) : std::vector<std::string>{};
  // A release skips the UI test: a button pressed over the level and let go over a window must
  // still end its virtual press.
  if (!down) {
    mouse_[slot(button)].release(kDeviceHolder);
    for (const std::string& name : names) virtual_.release(name, mouseHolder(button));
    return;
  }
  // The device state goes down even over UI; only the mapped names and the pick are held back.
  // Callers tell the cases apart with mouseButtonOnUi.
  mouse_[slot(button)].press(kDeviceHolder);
  if (mapped) touchInUse_ = false;
  // While a window is over the screen the pointer is the window's: no click is a shot, on its
  // buttons or beside them.
  const bool overUi = windowOpen() || (blocker_ && blocker_(pointer_));
  mouseOnUi_[slot(button)] = overUi;
  if (!overUi)
    for (const std::string& name : names) virtual_.press(name, mouseHolder(button));
  if (button == 0) {
    // Picked at press time, where the pointer is now, not at the next frame. Presses made from
    // touches pick as well, and of several left presses between two frames the last one counts.
    pickPending_ = !overUi && picker_ ? picker_(pointer_, screenSize_) : nullptr;
    pickedSinceFrame_ = true;
  }
}

// Fingers are lifted through the queue instead of being erased, so commitTouches still lists them
// for one frame with ended set. The device's own later Up then finds no active finger and is
// ignored.
void InputService::releaseAll() {
  for (auto& [key, state] : keys_) state.releaseAll();
  for (ButtonState& state : mouse_) state.releaseAll();
  virtual_.releaseAll();
  for (const Touch& t : touches_)
    if (!t.ended) touchesPending_.push_back({t.id, t.position, TouchChange::Up});
}

// Looks up without inserting: a key that was never touched has no entry, and its queries read
// false.
const ButtonState* InputService::findKey(Key key) const {
  auto it = keys_.find(key);
  return it == keys_.end() ? nullptr : &it->second;
}

bool InputService::key(Key key) const {
  const ButtonState* k = findKey(key);
  return k && k->held();
}

bool InputService::keyDown(Key key) const {
  const ButtonState* k = findKey(key);
  return k && k->down();
}

bool InputService::keyUp(Key key) const {
  const ButtonState* k = findKey(key);
  return k && k->up();
}

bool InputService::mouseButton(int button) const {
  return button >= 0 && button < kMouseButtons && mouse_[slot(button)].held();
}

bool InputService::mouseButtonDown(int button) const {
  return button >= 0 && button < kMouseButtons && mouse_[slot(button)].down();
}

bool InputService::anyPressDown() const {
  const auto down = [](const auto& entry) { return entry.second.down(); };
  return std::any_of(keys_.begin(), keys_.end(), down) ||
         std::any_of(mouse_.begin(), mouse_.end(), [](const ButtonState& b) { return b.down(); }) ||
         std::any_of(touches_.begin(), touches_.end(), [](const Touch& t) { return t.began; }) ||
         virtual_.anyButtonDown();
}

bool InputService::mouseButtonUp(int button) const {
  return button >= 0 && button < kMouseButtons && mouse_[slot(button)].up();
}

bool InputService::mouseButtonOnUi(int button) const {
  return button >= 0 && button < kMouseButtons && mouseOnUi_[slot(button)];
}

float InputService::axisRaw(const std::string& name) const {
  // Either key of a direction counts once and opposite directions cancel: D with Right gives 1, D
  // with A gives 0.
  auto pair = [this](Key a, Key b, Key alsoA, Key alsoB) {
    return float(key(a) || key(alsoA)) - float(key(b) || key(alsoB));
  };
  if (name == "Horizontal") return pair(SDL_SCANCODE_D, SDL_SCANCODE_A, SDL_SCANCODE_RIGHT, SDL_SCANCODE_LEFT);
  if (name == "Vertical") return pair(SDL_SCANCODE_W, SDL_SCANCODE_S, SDL_SCANCODE_UP, SDL_SCANCODE_DOWN);
  if (name == "Mouse X") return motion_.x;
  if (name == "Mouse Y") return motion_.y;
  if (name == "Mouse Scroll Wheel") return wheel_;
  return 0.f;
}

// Drops the fingers that ended last frame, clears the per-frame fields, then replays the queue in
// arrival order. A tap that starts and ends between two frames is therefore listed once, with
// began and ended both true.
void InputService::commitTouches() {
  std::erase_if(touches_, [](const Touch& t) { return t.ended; });
  for (Touch& t : touches_) {
    t.began = false;
    t.delta = glm::vec2(0.f);
  }
  std::vector<PendingTouch> pending;
  pending.swap(touchesPending_);
  for (const PendingTouch& p : pending) {
    // Ended entries are skipped, so an id reused within the same frame starts a new touch.
    auto it = std::find_if(touches_.begin(), touches_.end(), [&](const Touch& t) { return t.id == p.id && !t.ended; });
    if (it == touches_.end()) {
      // A Move or Up for an unlisted finger is ignored; only Down starts a touch.
      if (p.change == TouchChange::Down) touches_.push_back({p.id, p.position, glm::vec2(0.f), true, false});
      continue;
    }
    // Steps add up: x going from 100 to 104 to 109 in one frame gives a delta of 9.
    it->delta += p.position - it->position;
    it->position = p.position;
    if (p.change == TouchChange::Up) it->ended = true;
  }
}

bool InputService::looking() const { return playing_ && Time::timeScale() > 0.f && windowsOpen_ == 0; }

bool InputService::touchControlsShown() const { return controls_.shown(looking() && touchInUse_); }

// Acts only on a change, so the call in every beforeUpdate reaches SDL just when the state flips.
void InputService::captureMouse(bool capture) {
  if (capture == captured_) return;
  captured_ = capture;
  // Headless there is no window to hold the mouse in; the state still tells the game.
  if (SDL_WasInit(SDL_INIT_VIDEO)) SDL_SetRelativeMouseMode(capture ? SDL_TRUE : SDL_FALSE);
}

// The order matters. Touches are committed before the controls read them, and the layout follows
// the current screen size before fingers are tested against it. The virtual layer commits last, so
// presses and axes the controls set from this frame's fingers take effect in this frame.
void InputService::beforeUpdate(Engine&) {
  for (auto& [key, state] : keys_) state.commit();
  for (ButtonState& state : mouse_) state.commit();
  motion_ = motionPending_;
  motionPending_ = glm::vec2(0.f);
  wheel_ = wheelPending_;
  wheelPending_ = 0.f;
  // A pick lasts one frame; without a new left press the result is none.
  pressedOn_ = pickedSinceFrame_ ? pickPending_ : Ref<GameObject>();
  pickPending_ = nullptr;
  pickedSinceFrame_ = false;
  focusLost_ = focusLostPending_;
  focusLostPending_ = false;
  commitTouches();
  captureMouse(looking() && !touchInUse_);
  controls_.layout(screenSize_);
  controls_.update(touches_, virtual_, touchControlsShown(), blocker_);
  virtual_.commit();
}

}  // namespace sl
