/*
 * Opens an SDL window with an OpenGL context and, on request, Dear ImGui, then runs frames on
 * them. Construction goes video driver, window, context, GpuContext, vsync, UI, since later steps
 * build on earlier ones; the destructor unwinds from the UI back to the video subsystem. The
 * destructor does not run when the constructor throws, so the driver, window and context steps
 * release by hand what they had made. Events update the close flag and the windowed size, while
 * ui_ decides whether the ImGui calls run.
 */
#include "platform/render/Window.h"

#include <backends/imgui_impl_opengl3.h>
#include <backends/imgui_impl_sdl.h>
#include <epoxy/gl.h>
#include <imgui.h>

#include <cstdlib>
#include <stdexcept>

#include "platform/engine/Log.h"
#include "platform/render/GpuContext.h"

namespace sl {
namespace {

bool requestedDriver(const char* name) {
  const char* wanted = std::getenv("SDL_VIDEODRIVER");
  return wanted && SDL_strcasecmp(wanted, name) == 0;
}

// The message is built before the call, so SDL_GetError text in it is read before the subsystem
// quits.
[[noreturn]] void fail(const std::string& what) {
  SDL_QuitSubSystem(SDL_INIT_VIDEO);
  throw std::runtime_error(what);
}

// libwayland prints its own error line when it has no runtime folder to find a compositor in;
// a game with no display must say so in its one line only, so SDL skips Wayland then.
void skipUnreachableWayland() {
  // SDL_GetHint also looks at the SDL_VIDEODRIVER environment variable, so a driver chosen either
  // way is left alone.
  if (SDL_GetHint(SDL_HINT_VIDEODRIVER)) return;
  const char* display = std::getenv("WAYLAND_DISPLAY");
  // An absolute WAYLAND_DISPLAY names the socket itself and needs no runtime folder.
  if (std::getenv("XDG_RUNTIME_DIR") || (display && display[0] == '/')) return;
  std::string drivers;
  // Rebuilds SDL's driver list in its own order without Wayland: x11, wayland, offscreen becomes
  // "x11,offscreen".
  for (int i = 0, n = SDL_GetNumVideoDrivers(); i < n; ++i) {
    if (SDL_strcasecmp(SDL_GetVideoDriver(i), "wayland") == 0) continue;
    drivers += (drivers.empty() ? "" : ",") + std::string(SDL_GetVideoDriver(i));
  }
  SDL_SetHint(SDL_HINT_VIDEODRIVER, drivers.c_str());
}

const std::string kNoDisplay = "no display available; run with --headless, or set SDL_VIDEODRIVER=offscreen";

}  // namespace

Window::Window(const WindowOptions& options)
    : windowedSize_(options.size), fullscreen_(options.fullscreen), vsync_(options.vsync) {
  const bool hinted = SDL_GetHint(SDL_HINT_VIDEODRIVER) != nullptr;
  skipUnreachableWayland();
  const int started = SDL_InitSubSystem(SDL_INIT_VIDEO);
  // The hint matters while SDL picks a driver; dropping it lets the next Window judge the
  // environment afresh. One that was there before stays.
  if (!hinted) SDL_ResetHint(SDL_HINT_VIDEODRIVER);
  if (started != 0) throw std::runtime_error(kNoDisplay + " (SDL: " + SDL_GetError() + ")");
  // With no display SDL quietly picks a driver that shows nothing; a player would stare at no
  // window, so only callers that asked for it get one.
  const std::string driver = SDL_GetCurrentVideoDriver();
  const bool invisible = driver == "offscreen" || driver == "dummy";
  if (invisible && !options.allowOffscreen && !requestedDriver(driver.c_str())) fail(kNoDisplay);
  if (driver == "dummy") fail(kNoDisplay + " (SDL's dummy video driver has no OpenGL)");
  createContext(options);
  GpuContext::begin(options.gles);
  setVsync(options.vsync);
  if (options.ui) startUi(options.gles);
}

void Window::createContext(const WindowOptions& options) {
  // Attributes outlive a window and are read when one is created, so old ones are cleared and the
  // new set goes in before SDL_CreateWindow.
  SDL_GL_ResetAttributes();
  if (options.gles) {
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
  } else {
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_FLAGS, SDL_GL_CONTEXT_FORWARD_COMPATIBLE_FLAG);
  }
  SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
  SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
  SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, 8);

  Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
  if (options.fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
  window_ = SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, options.size.x,
                             options.size.y, flags);
  if (!window_) fail(std::string("cannot open a window: ") + SDL_GetError());
  context_ = SDL_GL_CreateContext(window_);
  if (!context_) {
    // Copied first, as destroying the window may replace SDL's error text.
    std::string reason = SDL_GetError();
    SDL_DestroyWindow(window_);
    fail("cannot create an OpenGL " + std::string(options.gles ? "ES 3.0" : "3.3 core") + " context: " + reason);
  }
  SDL_GL_MakeCurrent(window_, context_);
}

void Window::startUi(bool gles) {
  IMGUI_CHECKVERSION();
  ImGui::CreateContext();
  // No imgui.ini beside wherever the game was started from.
  ImGui::GetIO().IniFilename = nullptr;
  ImGui_ImplSDL2_InitForOpenGL(window_, context_);
  // The GLSL version must suit the context createContext asked for: ES 3.0 or 3.3 core.
  ImGui_ImplOpenGL3_Init(gles ? "#version 300 es" : "#version 330 core");
  ui_ = true;
}

Window::~Window() {
  // The OpenGL backend frees GL objects, so the UI goes while the context still lives.
  if (ui_) {
    ImGui_ImplOpenGL3_Shutdown();
    ImGui_ImplSDL2_Shutdown();
    ImGui::DestroyContext();
  }
  GpuContext::end();
  SDL_GL_DeleteContext(context_);
  SDL_DestroyWindow(window_);
  SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

glm::ivec2 Window::size() const {
  glm::ivec2 s;
  SDL_GetWindowSize(window_, &s.x, &s.y);
  return s;
}

glm::ivec2 Window::drawableSize() const {
  glm::ivec2 s;
  SDL_GL_GetDrawableSize(window_, &s.x, &s.y);
  return s;
}

void Window::setFullscreen(bool on) {
  if (SDL_SetWindowFullscreen(window_, on ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0) != 0) {
    Log::warning(std::string("Window: cannot switch fullscreen: ") + SDL_GetError());
    return;
  }
  // Set before the resize event is polled, so handleEvent does not take the fullscreen size for
  // the windowed one. After a failed switch the old flag stands.
  fullscreen_ = on;
  if (!on) SDL_SetWindowSize(window_, windowedSize_.x, windowedSize_.y);
}

void Window::setVsync(bool on) {
  if (SDL_GL_SetSwapInterval(on ? 1 : 0) != 0) {
    Log::warning(std::string("Window: cannot set vsync: ") + SDL_GetError());
    return;
  }
  vsync_ = on;
}

std::vector<SDL_Event> Window::pollEvents() {
  std::vector<SDL_Event> events;
  SDL_Event event;
  while (SDL_PollEvent(&event)) {
    handleEvent(event);
    events.push_back(event);
  }
  return events;
}

void Window::handleEvent(const SDL_Event& event) {
  if (ui_) ImGui_ImplSDL2_ProcessEvent(&event);
  switch (event.type) {
    case SDL_QUIT: closeRequested_ = true; break;
    case SDL_WINDOWEVENT:
      if (event.window.windowID != SDL_GetWindowID(window_)) break;
      if (event.window.event == SDL_WINDOWEVENT_CLOSE) closeRequested_ = true;
      // While fullscreen the last windowed size is kept, for setFullscreen(false) to restore.
      if (event.window.event == SDL_WINDOWEVENT_SIZE_CHANGED && !fullscreen_)
        windowedSize_ = {event.window.data1, event.window.data2};
      break;
    case SDL_KEYDOWN:
      // A held key repeats, and would flip the mode back and forth.
      if (event.key.keysym.sym == SDLK_F11 && !event.key.repeat) toggleFullscreen();
      break;
    default: break;
  }
}

void Window::beginFrame() {
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  if (!ui_) return;
  // Backends go first: they supply the display size, time and input that ImGui::NewFrame reads.
  ImGui_ImplOpenGL3_NewFrame();
  ImGui_ImplSDL2_NewFrame();
  ImGui::NewFrame();
}

void Window::endFrame() {
  // Whatever drew since beginFrame may have left another framebuffer or viewport set.
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  const glm::ivec2 pixels = drawableSize();
  glViewport(0, 0, pixels.x, pixels.y);
  if (!ui_) return;
  ImGui::Render();
  ImGui_ImplOpenGL3_RenderDrawData(ImGui::GetDrawData());
}

Image Window::capture() const {
  const glm::ivec2 pixels = drawableSize();
  Image image(pixels.x, pixels.y);
  glBindFramebuffer(GL_READ_FRAMEBUFFER, 0);
  // A swap leaves the back buffer's contents undefined, hence the call before present.
  glReadBuffer(GL_BACK);
  // Rows must come without padding: with an alignment of 8, a 3 pixel row of 12 bytes would take
  // 16 and overrun the image.
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  glReadPixels(0, 0, pixels.x, pixels.y, GL_RGBA, GL_UNSIGNED_BYTE, image.data());
  // glReadPixels delivers the bottom row first.
  image.flipRows();
  // The default framebuffer may carry no alpha; a PNG should still be opaque.
  std::uint8_t* p = image.data();
  // Alpha is the fourth byte of a pixel: for 2 x 1 pixels n is 8, and bytes 3 and 7 are set. The
  // size_t factors keep the product from overflowing int.
  for (std::size_t i = 3, n = std::size_t(pixels.x) * std::size_t(pixels.y) * 4; i < n; i += 4) p[i] = 255;
  return image;
}

void Window::present() { SDL_GL_SwapWindow(window_); }

std::string Window::videoDriver() const { return SDL_GetCurrentVideoDriver(); }

std::string Window::glDescription() const {
  return std::string(reinterpret_cast<const char*>(glGetString(GL_VERSION))) + ", " +
         reinterpret_cast<const char*>(glGetString(GL_RENDERER));
}

}  // namespace sl
