#pragma once
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include <glm/vec2.hpp>

#include "platform/input/ButtonState.h"
#include "platform/input/Touch.h"

namespace sl {

class VirtualInput;

// The on-screen controls of the touch-input layer: round buttons ("Fire", "Zoom", "Reload",
// "Crouch", "Jump", "Lean Left", "Lean Right", "Switch Weapon") on the right, a move stick on the lower left that feeds
// the "Horizontal" and "Vertical" axes, and the rest of the screen a look area that feeds "Mouse X" and "Mouse Y". A
// finger belongs to the control it landed on until it lifts, so sliding off a button does not release it and a look
// drag may cross the buttons. Dragging the finger on "Fire" also looks, so the player can aim while firing. Two fingers
// on the look area pinch instead: spreading them scrolls "Mouse Scroll Wheel" up as the wheel does, pinching scrolls it
// down. Positions are pixels from the bottom-left corner, y up.
class TouchControls {
public:
  enum class Visibility { Auto, Always, Never };

  struct RoundButton {
    std::string name;
    glm::vec2 centre{0.f};
    float radius = 0.f;
    bool steers = false;  // finger motion on it looks as the look area does
    std::optional<std::int64_t> finger;
  };
  struct Stick {
    // Where a finger may land to take the stick; the stick's base goes where it lands.
    glm::vec2 zoneMin{0.f}, zoneMax{0.f};
    glm::vec2 rest{0.f};  // where the stick is drawn while nobody holds it
    glm::vec2 base{0.f}, knob{0.f};
    float radius = 0.f;  // knob travel for a full axis
    std::optional<std::int64_t> finger;
  };

  // "Mouse X" and "Mouse Y" per pixel a look finger moves.
  float lookSensitivity = 1.f;
  // "Mouse Scroll Wheel" per pixel two look fingers spread apart.
  float pinchSensitivity = 0.0025f;

  TouchControls();

  // Auto shows them while the player plays by touch (see InputService::touchControlsShown);
  // Always and Never force them, for desktops, tablets with keyboards and screenshots.
  void setVisibility(Visibility visibility) { visibility_ = visibility; }
  Visibility visibility() const { return visibility_; }
  bool shown(bool playingByTouch) const;

  // Lays the controls out for the screen, scaled from a 1280 x 720 reference by its shorter side.
  void layout(glm::ivec2 screenSize);

  // Follows this frame's fingers and sets the layer's buttons and axes. Fingers that land where
  // `blocked` says a UI widget lies are left to the UI. While hidden, every control lets go.
  void update(const std::vector<Touch>& touches, VirtualInput& layer, bool shown,
              const std::function<bool(glm::vec2)>& blocked);

  const std::vector<RoundButton>& buttons() const { return buttons_; }
  const Stick& stick() const { return stick_; }
  // A control (button or stick zone) under the point.
  bool covers(glm::vec2 point) const;

private:
  InputHolder holderOf(std::size_t control) const;
  void land(const Touch& touch, VirtualInput& layer, const std::function<bool(glm::vec2)>& blocked);
  void letGoOfEverything(VirtualInput& layer);
  void publishAxes(VirtualInput& layer, glm::vec2 look, float wheel);
  // The change of the first two look fingers' distance since the previous frame, or 0.
  float pinch(const std::vector<Touch>& touches);

  Visibility visibility_ = Visibility::Auto;
  glm::ivec2 laidOutFor_{0, 0};
  std::vector<RoundButton> buttons_;
  Stick stick_;
  std::vector<std::int64_t> lookFingers_;
  std::optional<float> pinchDistance_;
};

}  // namespace sl
