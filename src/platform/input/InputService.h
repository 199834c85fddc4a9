#pragma once
#include <SDL2/SDL_events.h>

#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include <glm/vec2.hpp>

#include "platform/engine/EngineService.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Ref.h"
#include "platform/input/ButtonState.h"
#include "platform/input/DesktopMapping.h"
#include "platform/input/InputEvent.h"
#include "platform/input/Key.h"
#include "platform/input/Touch.h"
#include "platform/input/TouchControls.h"
#include "platform/input/VirtualInput.h"

namespace sl {

// Keyboard, mouse and touch state of one engine, and the touch-input layer's virtual buttons and
// axes. Devices change between frames (SDL events through handleEvent, the console, tests); the
// changes take effect together at the start of the next frame, so every component of a frame
// sees the same edges. Screen positions are pixels from the bottom-left corner, y up.
class InputService : public EngineService {
public:
  static constexpr ServicePhase phase = ServicePhase::Input;

  static constexpr int kMouseButtons = 5;
  // "Mouse Scroll Wheel" per notch of the wheel.
  static constexpr float kWheelPerNotch = 0.1f;
  static constexpr InputHolder kConsoleHolder = 1;

  // The object whose collider lies under a screen point, seen through the main camera; none when
  // nothing is hit. Installed by whoever owns cameras and physics.
  using Picker = std::function<GameObject*(glm::vec2 point, glm::ivec2 screenSize)>;

  explicit InputService(Engine&);
  ~InputService() override;

  // The window loop passes every SDL event here before the frame's step.
  void handleEvent(const SDL_Event& event);

  // Device changes as events, the console and tests deliver them.
  void setKey(Key key, bool down);
  // `mapped` false for presses that must not reach the desktop mapping (SDL's mouse events made
  // from touches: a finger on the move stick is no shot).
  void setMouseButton(int button, bool down, bool mapped = true);
  void setPointer(glm::vec2 position);
  void moveMouse(glm::vec2 pixels);
  void scroll(float notches);
  void touch(std::int64_t id, glm::vec2 position, TouchChange change);
  // Lets go of every key, button, finger and virtual input (the window lost focus).
  void releaseAll();
  // Every key and mouse button held goes up, lowest first, as live changes (recorded like any).
  void letGoOfDevices();
  // The window lost focus: everything is let go and focusLost() is true for the next frame.
  void loseFocus();

  // In screen coordinates: the window's size, or the default 1280 x 720 when headless.
  glm::ivec2 screenSize() const { return screenSize_; }
  void setScreenSize(glm::ivec2 size);

  bool key(Key key) const;
  bool keyDown(Key key) const;
  bool keyUp(Key key) const;
  // 0 left, 1 right, 2 middle.
  bool mouseButton(int button) const;
  bool mouseButtonDown(int button) const;
  bool mouseButtonUp(int button) const;
  // The button's latest press went down over a UI control, or while a window held the pointer
  // (a click on a button, not a shot).
  bool mouseButtonOnUi(int button) const;
  // Device axes: "Horizontal" and "Vertical" (-1, 0 or 1 from A/D, W/S and the arrow keys),
  // "Mouse X" and "Mouse Y" (pixels moved this frame, y up) and "Mouse Scroll Wheel"
  // (kWheelPerNotch per notch this frame). Other names read 0.
  float axisRaw(const std::string& name) const;
  // A key, a mouse button, a finger or a virtual button went down this frame.
  bool anyPressDown() const;
  glm::vec2 pointer() const { return pointer_; }
  // The object whose collider the primary pointer (left mouse button or first finger) went down
  // on this frame, or none.
  GameObject* pointerPressedOn() const { return pressedOn_.get(); }
  const std::vector<Touch>& touches() const { return touches_; }
  // The window lost focus since the previous frame.
  bool focusLost() const { return focusLost_; }
  // Since the latest finger event, until a key or real mouse button is pressed.
  bool touchInUse() const { return touchInUse_; }

  // Play mode is for moving and looking: the mouse is captured (SDL's relative mode, hidden and
  // held in the window, only its motion counts) and, while touch is in use, the on-screen
  // controls show. Menus leave it off for a free pointer. It lapses while the game is frozen
  // (time scale 0: the pause and result windows), so those windows get the pointer back, and
  // while any window is open over the screen (a panel that leaves time running).
  // A PlayInput component in a scene turns it on; code may too.
  void setPlaying(bool playing) { playing_ = playing; }
  bool playing() const { return playing_; }
  // Windows over the screen, counted as they open and close.
  void windowOpened() { ++windowsOpen_; }
  void windowClosed() { windowsOpen_ = windowsOpen_ > 0 ? windowsOpen_ - 1 : 0; }
  // Play mode in effect this frame.
  bool looking() const;
  // A window over the screen holds the pointer (a panel over a level frees it even while the
  // level runs on).
  bool windowOpen() const { return windowsOpen_ > 0; }
  // The mouse is captured this frame (looking, with a mouse rather than touch).
  bool mouseCaptured() const { return captured_; }

  TouchControls& touchControls() { return controls_; }
  const TouchControls& touchControls() const { return controls_; }
  // The on-screen controls show this frame: looking with touch in use, or forced on.
  bool touchControlsShown() const;

  VirtualInput& virtualInput() { return virtual_; }
  const VirtualInput& virtualInput() const { return virtual_; }

  // The keys and mouse buttons that hold the virtual buttons. It is read from the store when
  // the service starts and at every scene load, so a binding is what the store says.
  const DesktopMapping& desktopMapping() const { return mapping_; }
  // Rebinds and stores at once (see DesktopMapping::bind); what the changed inputs held is let go.
  bool rebind(const std::string& button, DeviceInput input);
  void resetBindings();
  // Takes the bindings the store holds now, letting go of what changed inputs held.
  void reloadBindings();
  // The first key or mouse button that went down this frame, over a UI control or not.
  std::optional<DeviceInput> inputDown() const;

  // Every device change as it arrives, before it applies (a replay's recorder); none to stop.
  using Recorder = std::function<void(const InputEvent&)>;
  void setRecorder(Recorder recorder) { recorder_ = std::move(recorder); }
  // Closed while a replay plays: live devices (the window's events, the console) change
  // nothing, and only apply() delivers changes.
  void setLiveInput(bool open) { liveInput_ = open; }
  // Live changes that arrive while live input is closed go here instead (what the replay viewer
  // and the free camera steer by); none drops them.
  void setShutOutListener(Recorder listener) { shutOut_ = std::move(listener); }
  bool liveInput() const { return liveInput_; }
  // Delivers one recorded change as its device did.
  void apply(const InputEvent& event);

  void setPicker(Picker picker) { picker_ = std::move(picker); }
  // True where a UI control lies under the point: presses there neither pick nor fire.
  void setPointerBlocker(std::function<bool(glm::vec2)> blocker) { blocker_ = std::move(blocker); }

  void beforeUpdate(Engine&) override;
  void sceneActivated(Engine&) override;

private:
  struct PendingTouch {
    std::int64_t id;
    glm::vec2 position;
    TouchChange change;
  };
  const ButtonState* findKey(Key key) const;
  void applyKey(Key key, bool down);
  void applyMouseButton(int button, bool down, bool mapped);
  // A live change: recorded, then applied, unless live input is closed.
  void submit(const InputEvent& event);
  void commitTouches();
  void captureMouse(bool capture);
  void releaseMapped(const DesktopBinding& binding);

  std::unordered_map<int, ButtonState> keys_;
  std::array<ButtonState, kMouseButtons> mouse_;
  std::array<bool, kMouseButtons> mouseOnUi_{};
  glm::ivec2 screenSize_{1280, 720};
  glm::vec2 pointer_{0.f};
  glm::vec2 motionPending_{0.f}, motion_{0.f};
  float wheelPending_ = 0.f, wheel_ = 0.f;
  Ref<GameObject> pickPending_, pressedOn_;
  bool pickedSinceFrame_ = false;
  std::vector<PendingTouch> touchesPending_;
  std::vector<Touch> touches_;
  bool touchInUse_ = false;
  VirtualInput virtual_;
  DesktopMapping mapping_;
  TouchControls controls_;
  bool playing_ = false;
  int windowsOpen_ = 0;
  bool captured_ = false;
  bool focusLostPending_ = false, focusLost_ = false;
  Picker picker_;
  std::function<bool(glm::vec2)> blocker_;
  Recorder recorder_;
  Recorder shutOut_;
  bool liveInput_ = true;
};

}  // namespace sl
