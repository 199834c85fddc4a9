/*
 * Opens real windows through SDL and checks how they start, resize, close and capture, and that
 * the built-in shaders compile on both kinds of OpenGL. Tests that depend on the video driver
 * change the environment before making the window and restore it when they end.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <string>

#include <epoxy/gl.h>

#include "platform/render/BuiltinShaders.h"
#include "platform/render/Window.h"
#include "testing/EngineFixture.h"

namespace sl::testing {
namespace {

// Sets an environment variable (or clears it, for none) for as long as it lives.
class ScopedEnv {
public:
  // The old value is copied, since a later setenv() may invalidate what getenv() returned. The
  // name is kept as a bare pointer and must outlive this object, as string literals do.
  ScopedEnv(const char* name, const char* value) : name_(name) {
    if (const char* old = std::getenv(name)) old_ = old;
    if (value) setenv(name, value, 1);
    else unsetenv(name);
  }
  ~ScopedEnv() {
    // A variable that was not set before is removed again, which is not the same as setting it to
    // empty.
    if (old_) setenv(name_, old_->c_str(), 1);
    else unsetenv(name_);
  }

private:
  const char* name_;
  std::optional<std::string> old_;
};

WindowOptions testWindow() {
  WindowOptions options;
  options.size = {160, 120};
  options.allowOffscreen = true;
  options.vsync = false;
  options.ui = false;
  return options;
}

TEST(Window, WithNoDisplayTheErrorIsOneLinePointingToHeadless) {
  // Clearing all three leaves SDL with no display to find and no driver chosen from outside,
  // whatever the machine running the test has.
  ScopedEnv display("DISPLAY", nullptr), wayland("WAYLAND_DISPLAY", nullptr), driver("SDL_VIDEODRIVER", nullptr);
  WindowOptions options = testWindow();
  options.allowOffscreen = false;
  try {
    Window window(options);
    FAIL() << "a window opened with no display, on " << window.videoDriver();
  } catch (const std::runtime_error& error) {
    const std::string text = error.what();
    EXPECT_NE(text.find("no display"), std::string::npos) << text;
    EXPECT_NE(text.find("--headless"), std::string::npos) << text;
    EXPECT_EQ(text.find('\n'), std::string::npos) << text;
  }
}

TEST(Window, OffscreenDriverGivesAnOpenGlContextWhenAskedFor) {
  ScopedEnv display("DISPLAY", nullptr), wayland("WAYLAND_DISPLAY", nullptr), driver("SDL_VIDEODRIVER", nullptr);
  Window window(testWindow());
  EXPECT_EQ(window.videoDriver(), "offscreen");
  EXPECT_EQ(window.drawableSize(), glm::ivec2(160, 120));
  // Desktop GL reports its version first ("4.5 (Core Profile) Mesa ..."); we ask for 3.3 core.
  const std::string description = window.glDescription();
  // atof() stops at the first character that is not part of a number, so "4.5 (Core Profile)"
  // gives 4.5.
  EXPECT_GE(std::atof(description.c_str()), 3.3) << description;
}

TEST(Window, RemembersItsSizeOutsideFullscreen) {
  Window window(testWindow());
  // Resized behind the window's back through SDL, so it learns the new size only from the events
  // polled next.
  SDL_SetWindowSize(window.sdlWindow(), 200, 150);
  window.pollEvents();
  EXPECT_EQ(window.windowedSize(), glm::ivec2(200, 150));
  // Going fullscreen may change the actual size, and that must not replace the remembered 200 by
  // 150.
  window.setFullscreen(true);
  window.pollEvents();
  window.setFullscreen(false);
  window.pollEvents();
  EXPECT_EQ(window.windowedSize(), glm::ivec2(200, 150));
  EXPECT_FALSE(window.fullscreen());
}

TEST(Window, CloseEventAsksTheLoopToQuit) {
  Window window(testWindow());
  EXPECT_FALSE(window.closeRequested());
  SDL_Event quit{};
  quit.type = SDL_QUIT;
  SDL_PushEvent(&quit);
  window.pollEvents();
  EXPECT_TRUE(window.closeRequested());
}

TEST(Window, CaptureWritesThePictureAsAPng) {
  TempFolder folder;
  Window window(testWindow());
  window.beginFrame();
  glClearColor(0.f, 0.5f, 1.f, 1.f);
  glClear(GL_COLOR_BUFFER_BIT);
  window.endFrame();
  window.capture().savePng(folder.path() / "shot.png");
  window.present();
  const Image loaded = Image::loadPng(folder.path() / "shot.png");
  ASSERT_EQ(loaded.width(), 160);
  ASSERT_EQ(loaded.height(), 120);
  // PNG loses nothing, so the match can be exact: green 0.5 is 127.5 out of 255 and is stored as
  // 128.
  EXPECT_EQ(loaded.pixel(80, 60), glm::u8vec4(0, 128, 255, 255));
}

TEST(Window, BuiltinShadersCompileAsDesktopGlAndAsGles3) {
  for (bool gles : {false, true}) {
    WindowOptions options = testWindow();
    options.gles = gles;
    std::unique_ptr<Window> window;
    try {
      window = std::make_unique<Window>(options);
    } catch (const std::runtime_error& error) {
      // Only a missing GLES context is a reason to skip; without desktop GL, which is tried first,
      // the test fails.
      if (gles) GTEST_SKIP() << "no OpenGL ES 3.0 context here: " << error.what();
      throw;
    }
    // Declared after the window, so it is destroyed first, while the context still exists.
    BuiltinShaders shaders;
    EXPECT_NO_THROW(shaders.compileAll()) << window->glDescription();
    if (gles) {
      EXPECT_NE(window->glDescription().find("OpenGL ES"), std::string::npos) << window->glDescription();
    }
  }
}

TEST(Image, MissingPngIsAnErrorNamingTheFile) {
  try {
    Image::loadPng("/nonexistent/picture.png");
    FAIL();
  } catch (const std::runtime_error& error) {
    EXPECT_NE(std::string(error.what()).find("/nonexistent/picture.png"), std::string::npos);
  }
}

}  // namespace
}  // namespace sl::testing
