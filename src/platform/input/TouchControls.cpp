/*
 * Turns fingers on the screen into virtual buttons and axes. Each frame update() gives every newly
 * landed finger at most one role, a button, the move stick or the look area, and the finger keeps
 * it until it lifts or the controls are hidden. Button fingers press and release in the layer
 * directly, while stick, look and pinch are gathered and published as axes at the end. layout()
 * has to place the controls for the screen size before fingers are tested.
 */
#include "platform/input/TouchControls.h"

#include <algorithm>

#include <glm/geometric.hpp>

#include "platform/input/VirtualInput.h"

namespace sl {
namespace {

// Holders of the on-screen controls, apart from the devices' and the console's.
constexpr InputHolder kControlHolders = 0x30000;
constexpr glm::vec2 kReference{1280.f, 720.f};

// One button's place, measured leftwards and upwards from the bottom-right corner, so the cluster
// stays by the right thumb on wide screens.
struct ButtonPlace {
  const char* name;
  glm::vec2 fromBottomRight;  // centre, in reference pixels
  float radius;
  // A finger on this button also turns the view as it moves.
  bool steers;
};

// Thumb reach on the right: fire biggest and lowest, zoom beside it, the rarer ones around.
constexpr ButtonPlace kButtons[] = {
    {"Fire", {180.f, 220.f}, 90.f, true},
    {"Zoom", {360.f, 300.f}, 60.f, false},
    {"Reload", {110.f, 420.f}, 50.f, false},
    {"Crouch", {370.f, 120.f}, 50.f, false},
    {"Jump", {100.f, 80.f}, 50.f, false},
    // Above the cluster, under the thumb's upward reach: leaning is held while aiming.
    {"Lean Left", {300.f, 560.f}, 52.f, false},
    {"Lean Right", {185.f, 560.f}, 52.f, false},
    // Wide enough for its two-word label.
    {"Switch Weapon", {560.f, 90.f}, 62.f, false},
    // Up beside zoom, for the thumb that has just raised the scope.
    {"Steady", {480.f, 420.f}, 52.f, false},
};

// The lower edges belong to the area, the upper ones do not.
bool inside(glm::vec2 p, glm::vec2 min, glm::vec2 max) {
  return p.x >= min.x && p.y >= min.y && p.x < max.x && p.y < max.y;
}

}  // namespace

TouchControls::TouchControls() {
  // buttons_ keeps the order of kButtons; layout() and holderOf() rely on the shared index.
  for (const ButtonPlace& place : kButtons) buttons_.push_back({place.name, {}, 0.f, place.steers, std::nullopt});
  layout({static_cast<int>(kReference.x), static_cast<int>(kReference.y)});
}

bool TouchControls::shown(bool playingByTouch) const {
  return visibility_ == Visibility::Always || (visibility_ == Visibility::Auto && playingByTouch);
}

void TouchControls::layout(glm::ivec2 screenSize) {
  if (screenSize == laidOutFor_ || screenSize.x <= 0 || screenSize.y <= 0) return;
  laidOutFor_ = screenSize;
  const glm::vec2 size(screenSize);
  // The tighter dimension sets the scale, so the controls stay round. At 2560 x 1080 it is min(2,
  // 1.5) = 1.5, which puts Fire at (2290, 330) with radius 135.
  const float scale = std::min(size.x / kReference.x, size.y / kReference.y);
  for (std::size_t i = 0; i < buttons_.size(); ++i) {
    buttons_[i].centre = {size.x - kButtons[i].fromBottomRight.x * scale, kButtons[i].fromBottomRight.y * scale};
    buttons_[i].radius = kButtons[i].radius * scale;
  }
  stick_.zoneMin = {0.f, 0.f};
  // The stick's zone is a share of the screen, not scaled: 1024 x 648 at 2560 x 1080.
  stick_.zoneMax = {size.x * 0.4f, size.y * 0.6f};
  stick_.radius = 90.f * scale;
  stick_.rest = {200.f * scale, 200.f * scale};
  // A stick in use keeps its base through a resize, so the thumb's direction does not jump.
  if (!stick_.finger) stick_.base = stick_.knob = stick_.rest;
}

bool TouchControls::covers(glm::vec2 point) const {
  for (const RoundButton& b : buttons_)
    if (glm::distance(point, b.centre) <= b.radius) return true;
  return inside(point, stick_.zoneMin, stick_.zoneMax);
}

// Buttons use their index; the stick and the look area take the next two, so with nine buttons
// they are 0x30009 and 0x3000A.
InputHolder TouchControls::holderOf(std::size_t control) const { return kControlHolders + control; }

// Tried in order: UI, buttons, stick, look area. A finger that lands on UI gets no role for as
// long as it stays down.
void TouchControls::land(const Touch& touch, VirtualInput& layer, const std::function<bool(glm::vec2)>& blocked) {
  if (blocked && blocked(touch.position)) return;
  for (std::size_t i = 0; i < buttons_.size(); ++i) {
    RoundButton& b = buttons_[i];
    // A button already held is passed over, so a second finger there falls through to the stick or
    // the look area.
    if (b.finger || glm::distance(touch.position, b.centre) > b.radius) continue;
    b.finger = touch.id;
    layer.press(b.name, holderOf(i));
    return;
  }
  if (!stick_.finger && inside(touch.position, stick_.zoneMin, stick_.zoneMax)) {
    stick_.finger = touch.id;
    // The base moves under the finger, so the stick starts without deflection.
    stick_.base = stick_.knob = touch.position;
    return;
  }
  lookFingers_.push_back(touch.id);
}

// Also zeroes the axes, which would otherwise keep the last values published. Fingers still down
// get no role when the controls return, since only a new touch lands.
void TouchControls::letGoOfEverything(VirtualInput& layer) {
  for (std::size_t i = 0; i < buttons_.size(); ++i)
    if (buttons_[i].finger) {
      layer.release(buttons_[i].name, holderOf(i));
      buttons_[i].finger.reset();
    }
  stick_.finger.reset();
  stick_.base = stick_.knob = stick_.rest;
  lookFingers_.clear();
  pinchDistance_.reset();
  publishAxes(layer, glm::vec2(0.f), 0.f);
}

void TouchControls::publishAxes(VirtualInput& layer, glm::vec2 look, float wheel) {
  const InputHolder stickHolder = holderOf(buttons_.size()), lookHolder = holderOf(buttons_.size() + 1);
  glm::vec2 move(0.f);
  if (stick_.finger && stick_.radius > 0.f) {
    move = (stick_.knob - stick_.base) / stick_.radius;
    // Limits the length, not each axis, so diagonals are no faster: a knob 90 pixels right and 90
    // up at radius 90 gives about (0.71, 0.71).
    if (float length = glm::length(move); length > 1.f) move /= length;
  }
  layer.setAxis("Horizontal", stickHolder, move.x);
  layer.setAxis("Vertical", stickHolder, move.y);
  layer.setAxis("Mouse X", lookHolder, look.x * lookSensitivity);
  layer.setAxis("Mouse Y", lookHolder, look.y * lookSensitivity);
  layer.setAxis("Mouse Scroll Wheel", lookHolder, wheel * pinchSensitivity);
}

// Returns how far the first two look fingers moved apart since the last frame: 300 to 330 pixels
// gives 30. The first frame of a pair only stores the distance and returns 0.
float TouchControls::pinch(const std::vector<Touch>& touches) {
  auto find = [&](std::int64_t id) {
    auto it = std::find_if(touches.begin(), touches.end(), [id](const Touch& t) { return t.id == id; });
    return it == touches.end() ? nullptr : &*it;
  };
  const Touch* first = lookFingers_.size() >= 2 ? find(lookFingers_[0]) : nullptr;
  const Touch* second = lookFingers_.size() >= 2 ? find(lookFingers_[1]) : nullptr;
  if (!first || !second) {
    pinchDistance_.reset();
    return 0.f;
  }
  const float distance = glm::distance(first->position, second->position);
  const float change = pinchDistance_ ? distance - *pinchDistance_ : 0.f;
  pinchDistance_ = distance;
  return change;
}

void TouchControls::update(const std::vector<Touch>& touches, VirtualInput& layer, bool shown,
                           const std::function<bool(glm::vec2)>& blocked) {
  if (!shown) {
    letGoOfEverything(layer);
    return;
  }
  glm::vec2 look(0.f), lookArea(0.f);
  for (const Touch& touch : touches) {
    // Landing comes first, so a tap that began and ended within one frame still presses its button
    // before releasing it below.
    if (touch.began) land(touch, layer, blocked);
    for (std::size_t i = 0; i < buttons_.size(); ++i) {
      RoundButton& b = buttons_[i];
      if (b.finger != touch.id) continue;
      if (b.steers) look += touch.delta;
      if (touch.ended) {
        layer.release(b.name, holderOf(i));
        b.finger.reset();
      }
    }
    if (stick_.finger == touch.id) {
      stick_.knob = touch.position;
      if (touch.ended) {
        stick_.finger.reset();
        stick_.base = stick_.knob = stick_.rest;
      }
    }
    if (std::find(lookFingers_.begin(), lookFingers_.end(), touch.id) != lookFingers_.end()) lookArea += touch.delta;
  }
  // Fingers lifted this frame still count for the pinch they end, not for the next one.
  const float wheel = pinch(touches);
  // Two look fingers pinch instead of turning the view, but a finger steering from a button still
  // turns it. The test runs before lifted fingers are removed, so the frame that ends a pinch does
  // not turn the view either.
  if (lookFingers_.size() < 2) look += lookArea;
  std::erase_if(lookFingers_, [&](std::int64_t id) {
    return std::any_of(touches.begin(), touches.end(), [id](const Touch& t) { return t.id == id && t.ended; });
  });
  if (lookFingers_.size() < 2) pinchDistance_.reset();
  publishAxes(layer, look, wheel);
}

}  // namespace sl
