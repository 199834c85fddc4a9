#pragma once
#include <SDL2/SDL.h>

#include <glm/vec2.hpp>
#include <string>
#include <vector>

#include "platform/render/Image.h"

namespace sl {

struct WindowOptions {
  std::string title = "Sightline";
  // Outside fullscreen, in screen coordinates; the app passes the size it stored last run.
  glm::ivec2 size{1280, 720};
  bool fullscreen = false;
  bool vsync = true;
  // SDL falls back to its invisible offscreen driver when no display answers. Only a caller that
  // wants pictures without a screen (screenshots) accepts that; everyone else gets the
  // no-display error. SDL_VIDEODRIVER=offscreen is always honoured.
  bool allowOffscreen = false;
  // OpenGL ES 3.0 instead of desktop 3.3 core: the Android path, and how tests check the shaders.
  bool gles = false;
  // Dear ImGui's context and its SDL2 + OpenGL3 backends, for drawing the UI.
  bool ui = true;
};

// The SDL2 window with its OpenGL context (through libepoxy) and the UI backends. One at a time.
// Frame order: pollEvents, beginFrame, draw cameras and UI, endFrame, (capture), present.
class Window {
public:
  // Throws std::runtime_error with a one-line reason; with no display it points to --headless.
  explicit Window(const WindowOptions& options = {});
  ~Window();
  Window(const Window&) = delete;
  Window& operator=(const Window&) = delete;

  // Screen coordinates; differs from drawableSize on high-density displays.
  glm::ivec2 size() const;
  // Pixels of the default framebuffer: what cameras draw into.
  glm::ivec2 drawableSize() const;
  // The latest size outside fullscreen; what the app stores to reopen at the same size.
  glm::ivec2 windowedSize() const { return windowedSize_; }

  bool fullscreen() const { return fullscreen_; }
  void setFullscreen(bool on);
  void toggleFullscreen() { setFullscreen(!fullscreen_); }
  bool vsync() const { return vsync_; }
  void setVsync(bool on);

  // Takes every pending SDL event, handles the window's own (close, resize, F11 for fullscreen),
  // feeds each to the UI backend and returns them all for input handling.
  std::vector<SDL_Event> pollEvents();
  void handleEvent(const SDL_Event& event);
  bool closeRequested() const { return closeRequested_; }

  // Starts the UI frame; cameras and UI widgets draw between beginFrame and endFrame.
  void beginFrame();
  // Draws the UI over the cameras' picture.
  void endFrame();
  // The finished picture in the back buffer: call after endFrame and before present.
  Image capture() const;
  void present();

  SDL_Window* sdlWindow() const { return window_; }
  // "x11", "wayland", "offscreen", ...
  std::string videoDriver() const;
  // The context's GL_VERSION and GL_RENDERER strings.
  std::string glDescription() const;
  bool hasUi() const { return ui_; }

private:
  void createContext(const WindowOptions& options);
  void startUi(bool gles);

  SDL_Window* window_ = nullptr;
  SDL_GLContext context_ = nullptr;
  glm::ivec2 windowedSize_;
  bool fullscreen_ = false;
  bool vsync_ = true;
  bool ui_ = false;
  bool closeRequested_ = false;
};

}  // namespace sl
