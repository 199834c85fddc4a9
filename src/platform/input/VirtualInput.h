#pragma once
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "platform/input/ButtonState.h"

namespace sl {

// The touch-input layer: named virtual buttons ("Fire", "Zoom", ...) and named axes ("Horizontal",
// "Mouse Scroll Wheel", ...), fed by on-screen controls, the desktop mapping and the console.
// Button changes wait for commit() at the start of a frame; axis values apply at once.
class VirtualInput {
public:
  // Reads the device axis a virtual axis mirrors when nobody sets it (0 for none).
  using Mirror = std::function<float(const std::string& name)>;
  void setMirror(Mirror mirror) { mirror_ = std::move(mirror); }

  void press(const std::string& button, InputHolder holder) { buttons_[button].press(holder); }
  void release(const std::string& button, InputHolder holder) { buttons_[button].release(holder); }
  void tap(const std::string& button, InputHolder holder) { buttons_[button].tap(holder); }
  // A holder's contribution to an axis; 0 withdraws it.
  void setAxis(const std::string& axis, InputHolder holder, float value);
  void releaseAll();

  void commit();

  // Unknown names read as never pressed.
  bool button(const std::string& name) const;
  bool buttonDown(const std::string& name) const;
  bool buttonUp(const std::string& name) const;
  // Some button went down this frame.
  bool anyButtonDown() const;
  // The sum of what holders set, plus the mirrored device axis of the same name.
  float axis(const std::string& name) const;

private:
  const ButtonState* find(const std::string& name) const;

  std::map<std::string, ButtonState, std::less<>> buttons_;
  std::map<std::string, std::vector<std::pair<InputHolder, float>>, std::less<>> axes_;
  Mirror mirror_;
};

}  // namespace sl
