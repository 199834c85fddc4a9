/*
 * Renders the touch controls from the state the input service holds and changes none of it. One
 * ToDisplay per call converts input pixels to ImGui's units, and circles and text then go into a
 * draw list in order, so later shapes cover earlier ones.
 */
#include "platform/input/TouchControlsOverlay.h"

#include <algorithm>

#include <imgui.h>
#include <glm/geometric.hpp>

#include "platform/input/InputService.h"

namespace sl {
namespace {

// The input counts from the bottom-left, ImGui from the top-left, each in its own pixels.
struct ToDisplay {
  glm::vec2 scale;
  float height;
  // On a 1280 x 720 screen displayed at 640 x 360, the point (100, 100) lands at (50, 310).
  ImVec2 operator()(glm::vec2 p) const { return {p.x * scale.x, height - p.y * scale.y}; }
  // Taking the smaller scale keeps circles round when the two axes scale differently.
  float length(float pixels) const { return pixels * std::min(scale.x, scale.y); }
};

constexpr ImU32 kFill = IM_COL32(255, 255, 255, 45);
constexpr ImU32 kFillHeld = IM_COL32(255, 255, 255, 120);
constexpr ImU32 kEdge = IM_COL32(255, 255, 255, 150);
constexpr ImU32 kLabel = IM_COL32(255, 255, 255, 220);

}  // namespace

void TouchControlsOverlay::draw(const InputService& input) {
  if (input.touchControlsShown()) draw(input, *ImGui::GetForegroundDrawList());
}

void TouchControlsOverlay::draw(const InputService& input, ImDrawList& list) {
  if (!input.touchControlsShown()) return;
  const ImVec2 display = ImGui::GetIO().DisplaySize;
  const glm::vec2 screen(input.screenSize());
  const ToDisplay to{{display.x / screen.x, display.y / screen.y}, display.y};
  const TouchControls& controls = input.touchControls();

  for (const TouchControls::RoundButton& button : controls.buttons()) {
    const ImVec2 centre = to(button.centre);
    const float radius = to.length(button.radius);
    // The test is whether a finger is present, so a finger with id 0 still counts as holding.
    list.AddCircleFilled(centre, radius, button.finger ? kFillHeld : kFill, 48);
    list.AddCircle(centre, radius, kEdge, 48, 2.f);
    const ImVec2 text = ImGui::CalcTextSize(button.name.c_str());
    list.AddText({centre.x - text.x * 0.5f, centre.y - text.y * 0.5f}, kLabel, button.name.c_str());
  }

  const TouchControls::Stick& stick = controls.stick();
  glm::vec2 knob = stick.knob - stick.base;
  // The drawn knob stays on the ring however far the finger strays: with radius 50, an offset of
  // (60, 80) is drawn at (30, 40).
  if (float length = glm::length(knob); length > stick.radius && length > 0.f) knob *= stick.radius / length;
  list.AddCircleFilled(to(stick.base), to.length(stick.radius), kFill, 48);
  list.AddCircle(to(stick.base), to.length(stick.radius), kEdge, 48, 2.f);
  list.AddCircleFilled(to(stick.base + knob), to.length(stick.radius * 0.45f), stick.finger ? kFillHeld : kEdge, 32);
}

}  // namespace sl
