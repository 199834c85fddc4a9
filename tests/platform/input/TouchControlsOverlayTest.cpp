#include <cmath>

#include <gtest/gtest.h>
#include <imgui.h>

#include "platform/input/InputService.h"
#include "platform/input/TouchControlsOverlay.h"
#include "testing/EngineFixture.h"

namespace sl::testing {
namespace {

// An ImGui frame with no window behind it, at half the input's 1280 x 720, as on a screen whose
// pixels are twice as dense as its window coordinates.
class TouchControlsOverlayTest : public EngineTest {
protected:
  TouchControlsOverlayTest() {
    ImGui::CreateContext();
    ImGuiIO& io = ImGui::GetIO();
    io.IniFilename = nullptr;
    io.DisplaySize = ImVec2(640, 360);
    io.DeltaTime = 1.f / 60.f;
    unsigned char* pixels;
    int width, height;
    io.Fonts->GetTexDataAsRGBA32(&pixels, &width, &height);
    ImGui::NewFrame();
  }
  ~TouchControlsOverlayTest() override {
    ImGui::EndFrame();
    ImGui::DestroyContext();
  }
  InputService& input() { return engine().service<InputService>(); }

  // The list has vertices at the ring's left, right, top and bottom, in ImGui's top-left
  // coordinates.
  static bool ringDrawn(const ImDrawList& list, ImVec2 centre, float radius) {
    for (ImVec2 offset : {ImVec2(radius, 0), ImVec2(-radius, 0), ImVec2(0, radius), ImVec2(0, -radius)}) {
      const ImVec2 at(centre.x + offset.x, centre.y + offset.y);
      bool found = false;
      for (const ImDrawVert& v : list.VtxBuffer) found = found || std::hypot(v.pos.x - at.x, v.pos.y - at.y) < 1.5f;
      if (!found) return false;
    }
    return true;
  }
};

TEST_F(TouchControlsOverlayTest, ButtonsAndTheStickAreDrawnWhereTheyTakeFingers) {
  input().touchControls().setVisibility(TouchControls::Visibility::Always);
  ImDrawList& list = *ImGui::GetForegroundDrawList();
  TouchControlsOverlay::draw(input(), list);
  EXPECT_TRUE(ringDrawn(list, {550, 250}, 45)) << "Fire at (1100, 220) from the bottom, radius 90";
  EXPECT_TRUE(ringDrawn(list, {455, 300}, 25)) << "Crouch at (910, 120), radius 50";
  EXPECT_TRUE(ringDrawn(list, {100, 260}, 45)) << "the idle stick at (200, 200), radius 90";
  EXPECT_FALSE(ringDrawn(list, {550, 110}, 45)) << "not mirrored to the top";
}

TEST_F(TouchControlsOverlayTest, HiddenControlsDrawNothing) {
  ImDrawList& list = *ImGui::GetForegroundDrawList();
  TouchControlsOverlay::draw(input(), list);  // a desktop player in a menu
  EXPECT_TRUE(list.VtxBuffer.empty());
}

}  // namespace
}  // namespace sl::testing
