#pragma once
#include <cstdint>

#include <glm/vec2.hpp>

namespace sl {

// One change a device delivered to the input service between two steps: what a replay records
// and hands back in the same order before the same step.
struct InputEvent {
  enum class Kind : std::uint8_t { Keyboard, MouseButton, Pointer, Motion, Wheel, Touch, FocusLost, ScreenSize };
  Kind kind = Kind::Keyboard;
  // Key: the scancode; mouse button: its index; touch: the finger's id.
  std::int64_t code = 0;
  // Key and mouse button: pressed; mouse button: reaches the desktop mapping.
  bool down = false;
  bool mapped = true;
  // Touch: 0 down, 1 move, 2 up.
  std::uint8_t change = 0;
  // Pointer, touch: the position; motion: the pixels moved; wheel: notches in x; screen size.
  glm::vec2 value{0.f};

  bool operator==(const InputEvent&) const = default;
};

}  // namespace sl
