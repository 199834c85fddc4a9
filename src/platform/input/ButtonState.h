#pragma once
#include <cstdint>
#include <vector>

namespace sl {

// Who holds a button: a device key, the console, one on-screen control. A button is held while
// any holder holds it, so a touch control and a mouse button mapped to the same name never
// release each other.
using InputHolder = std::uintptr_t;

// One button with exact frame edges. Changes are queued as they arrive (between frames) and
// applied by commit() at the start of a frame: down() is true in exactly the frame a press took
// effect, up() in the frame of its release, both when a press and its release fall between the
// same two frames.
class ButtonState {
public:
  void press(InputHolder holder) { queued_.push_back({holder, true}); }
  void release(InputHolder holder) { queued_.push_back({holder, false}); }
  // Pressed in the next frame and released in the one after.
  void tap(InputHolder holder);
  // Lets go of every holder in the next frame (focus lost).
  void releaseAll();

  void commit();

  bool held() const { return !holders_.empty(); }
  bool down() const { return down_; }
  bool up() const { return up_; }
  bool heldBy(InputHolder holder) const;

private:
  struct Change {
    InputHolder holder;
    bool pressed;
    bool tap = false;
  };
  void apply(const Change& change);

  std::vector<Change> queued_;
  std::vector<InputHolder> tapsToRelease_;
  std::vector<InputHolder> holders_;
  bool down_ = false;
  bool up_ = false;
};

}  // namespace sl
