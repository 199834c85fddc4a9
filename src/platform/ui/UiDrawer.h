#pragma once
#include <deque>
#include <memory>

#include <glm/vec2.hpp>
#include <glm/vec4.hpp>

#include "platform/ui/ScreenRect.h"
#include "platform/ui/UiFonts.h"

struct ImDrawList;

namespace sl {

class Engine;
class GameObject;
class Slider;
class Sprite;
class SpriteLibrary;
class Text;
class UiImage;

// Draws the retained widgets of every enabled canvas through Dear ImGui, over the cameras'
// picture. It only draws: presses, clicks, drags and highlights come from the UiService, which
// works the same headless.
//
// Use with a Window opened with UI (WindowOptions::ui):
//   UiDrawer ui;  ui.init();                    // once, before the first Window::beginFrame
//   each frame:   window.beginFrame();  (cameras)  ui.drawFrame(engine, window.drawableSize());
//                 (anything else drawn with ImGui)  window.endFrame();
//   at the end:   ui.shutdown();                // before the window closes
// Widgets go into ImGui's background draw list, under ImGui windows (the frame-time overlay).
// Others who draw with ImGui in the same frame (the on-screen touch controls) lie on top of the
// widgets by using ImGui::GetForegroundDrawList(), or the background list after drawFrame.
class UiDrawer {
public:
  UiDrawer();
  ~UiDrawer();
  UiDrawer(const UiDrawer&) = delete;
  UiDrawer& operator=(const UiDrawer&) = delete;

  // Loads the UI font into ImGui's atlas (rebuilding the font texture when the renderer already
  // made one) and opens the sprites folder, content/sprites. Not between beginFrame and endFrame.
  void init();
  // Between Window::beginFrame and Window::endFrame, once per frame. `drawableSize` is the
  // window's size in pixels; the layout scales from each canvas's reference resolution to it.
  void drawFrame(Engine& engine, glm::ivec2 drawableSize);
  // Frees the sprites' GL textures while the context still exists.
  void shutdown();

  const UiFonts& fonts() const { return fonts_; }

  // Opaque flat fills this large or larger go to the GPU as scissored clears rather than blended
  // quads: a software renderer fills them many times faster, and can drop what lay beneath.
  static constexpr float kClearedFillPixels = 128.f * 128.f;

private:
  struct Frame;
  // A scissored clear in the draw list, in drawable pixels from the bottom-left corner.
  struct ClearedFill {
    int x, y, width, height;
    glm::vec4 colour;
  };
  void drawCells(Frame& frame, const ScreenRect& shown, Sprite& sprite, glm::vec4 colour);
  void drawObject(Frame& frame, GameObject& object);
  void drawImage(Frame& frame, const ScreenRect& rect, const UiImage& image, glm::vec4 colour);
  void drawSlider(Frame& frame, const ScreenRect& rect, const Slider& slider, glm::vec4 tint);
  void drawText(Frame& frame, const ScreenRect& rect, const Text& text, float scale);

  UiFonts fonts_;
  std::unique_ptr<SpriteLibrary> sprites_;
  // This frame's clears; ImGui reads them when it renders, after drawFrame (a deque keeps their
  // addresses as it grows).
  std::deque<ClearedFill> clearedFills_;
  bool ready_ = false;
};

}  // namespace sl
