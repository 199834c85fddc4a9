#pragma once
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>

#include "app/RunOptions.h"
#include "app/WindowSettings.h"
#include "platform/input/Key.h"
#include "platform/render/Image.h"
#include "platform/render/Window.h"

namespace sl {

class Engine;
class UiDrawer;

// The game's picture on screen: the window, what reaches it each frame (the scene's cameras,
// the UI widgets, the on-screen touch controls, the frame-time overlay) and the events that
// come back from it (input, close, F11 for fullscreen, F3 for the overlay, F12 for a
// screenshot). One engine, one display, one at a time.
class Display {
public:
  struct Options {
    WindowSettings settings;
    // Where the settings are written back when a visible window closes; none keeps them.
    std::optional<std::filesystem::path> settingsFile;
    // Screenshots may draw into SDL's invisible offscreen window when no display answers.
    bool allowOffscreen = false;
    // Always the invisible window, even with a display (screenshots of headless runs).
    bool forceOffscreen = false;
    // Where F12 puts its pictures (made when first needed); none turns the key off.
    std::optional<std::filesystem::path> screenshotFolder;
    bool vsync = true;
  };

  // The smallest window the player can drag it to, in screen coordinates.
  static constexpr glm::ivec2 minimumSize{640, 360};

  // Throws std::runtime_error with a one-line reason (no display: it points to --headless).
  Display(Engine& engine, const Options& options);
  ~Display();
  Display(const Display&) = delete;
  Display& operator=(const Display&) = delete;

  // What a run of the game asks for: the size it had last time (from the data folder), and
  // for screenshots an invisible window when there is no display (always, when headless).
  static Options optionsFor(const RunOptions& run);

  // The open display, or none.
  static Display* current();

  Window& window() { return *window_; }
  // False for the invisible window a screenshot run chose for itself: nothing is worth
  // drawing there but the picture that gets captured. Asked for through SDL_VIDEODRIVER, the
  // offscreen window draws every frame like a real one.
  bool drawsEveryFrame() const { return drawsEveryFrame_; }
  bool minimized() const;

  // Takes every pending event: the window's own, the overlay and screenshot keys, then the
  // engine's input.
  void pollEvents();
  bool closeRequested() const { return window_->closeRequested(); }

  // Drawn over everything else each frame, with ImGui (the replay viewer's bar); none for nothing.
  void setOverlay(std::function<void()> overlay) { overlay_ = std::move(overlay); }
  // Keys the display keeps for itself before the engine's input sees them (F6, the free camera).
  void setKeyHandler(std::function<void(Key)> handler) { keyHandler_ = std::move(handler); }

  // Draws the engine's current state into the back buffer: cameras, UI, touch controls, overlay.
  void draw();
  // The picture draw() left in the back buffer; call before present().
  Image capture() const { return window_->capture(); }
  // Shows the picture; first writes it to the screenshot folder when F12 asked for it.
  void present();

private:
  void saveScreenshot() const;

  Engine& engine_;
  std::unique_ptr<Window> window_;
  std::unique_ptr<UiDrawer> ui_;
  std::optional<std::filesystem::path> settingsFile_;
  std::optional<std::filesystem::path> screenshotFolder_;
  bool drawsEveryFrame_ = true;
  // This display applies and reports the application's display mode (the invisible window of a
  // headless screenshot does not).
  bool ownsDisplayMode_ = false;
  bool screenshotAsked_ = false;
  std::function<void()> overlay_;
  std::function<void(Key)> keyHandler_;
};

}  // namespace sl
