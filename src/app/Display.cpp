#include "app/Display.h"

#include <SDL2/SDL.h>

#include <cstdlib>
#include <ctime>

#include "core/GlobalValue.h"
#include "platform/engine/Application.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"
#include "platform/input/InputService.h"
#include "platform/input/TouchControlsOverlay.h"
#include "platform/render/RenderService.h"
#include "platform/store/DataFolder.h"
#include "platform/store/Prefs.h"
#include "platform/ui/DebugOverlay.h"
#include "platform/ui/UiDrawer.h"

namespace sl {
namespace {

Display* current_ = nullptr;

// SDL reads the driver hint when video starts; it is put back at once so a later window
// (a visible one) is not tied to the offscreen driver.
class OffscreenHint {
public:
  explicit OffscreenHint(bool on) : on_(on) {
    if (on_) SDL_SetHint(SDL_HINT_VIDEODRIVER, "offscreen");
  }
  ~OffscreenHint() {
    if (on_) SDL_ResetHint(SDL_HINT_VIDEODRIVER);
  }

private:
  bool on_;
};

}  // namespace

Display::Options Display::optionsFor(const RunOptions& run) {
  Options options;
  // Resolved again (the store did it first): it only names the folder, it never changes it.
  if (std::optional<std::filesystem::path> folder = DataFolder::resolve(run.dataDir)) {
    options.settingsFile = *folder / WindowSettings::fileName;
    options.settings = WindowSettings::load(*options.settingsFile);
    options.screenshotFolder = *folder / "screenshots";
  }
  // The player's settings decide the mode; a window file from before the setting existed keeps
  // its fullscreen until the setting is first stored.
  options.settings.fullscreen = Prefs::getInt(GlobalValue::FullscreenString, options.settings.fullscreen ? 1 : 0) != 0;
  options.vsync = GlobalValue::VSync();
  options.allowOffscreen = run.screenshot.has_value();
  options.forceOffscreen = run.screenshot && run.headless;
  return options;
}

Display::Display(Engine& engine, const Options& options)
    : engine_(engine), settingsFile_(options.settingsFile), screenshotFolder_(options.screenshotFolder) {
  if (current_) throw std::runtime_error("a display is already open");
  WindowOptions window;
  window.size = options.settings.size;
  window.fullscreen = options.settings.fullscreen && !options.forceOffscreen;
  window.allowOffscreen = options.allowOffscreen || options.forceOffscreen;
  window.vsync = options.vsync;
  {
    OffscreenHint hint(options.forceOffscreen);
    // A sniper's view wants a wide screen: phones turn the game on its side.
    SDL_SetHint(SDL_HINT_ORIENTATIONS, "LandscapeLeft LandscapeRight");
    window_ = std::make_unique<Window>(window);
  }
  // Below this the menus' text grows too small to read, whatever the window's shape.
  SDL_SetWindowMinimumSize(window_->sdlWindow(), minimumSize.x, minimumSize.y);
  const bool offscreen = window_->videoDriver() == "offscreen";
  const char* asked = std::getenv("SDL_VIDEODRIVER");
  drawsEveryFrame_ = !offscreen || (!options.forceOffscreen && asked && SDL_strcasecmp(asked, "offscreen") == 0);
  // An invisible window's size says nothing about the player's screen.
  if (offscreen) settingsFile_.reset();
  ui_ = std::make_unique<UiDrawer>();
  ui_->init();
  // Mouse and touch positions are in screen coordinates of this window from now on.
  engine_.service<InputService>().setScreenSize(window_->size());
  current_ = this;
  ownsDisplayMode_ = !options.forceOffscreen;
  if (ownsDisplayMode_) {
    Application::setDisplayModeHandler([this](bool fullscreen, bool vsync) {
      if (window_->fullscreen() != fullscreen) window_->setFullscreen(fullscreen);
      if (window_->vsync() != vsync) window_->setVsync(vsync);
      // What the window could do, should a switch have failed.
      Application::noteDisplayMode(window_->fullscreen(), window_->vsync());
    });
    Application::noteDisplayMode(window_->fullscreen(), window_->vsync());
  }
}

Display::~Display() {
  if (ownsDisplayMode_) Application::setDisplayModeHandler(nullptr);
  if (settingsFile_) {
    WindowSettings settings;
    settings.size = window_->windowedSize();
    settings.fullscreen = window_->fullscreen();
    settings.save(*settingsFile_);
  }
  // Its textures belong to the window's context.
  ui_->shutdown();
  current_ = nullptr;
}

Display* Display::current() { return current_; }

bool Display::minimized() const { return (SDL_GetWindowFlags(window_->sdlWindow()) & SDL_WINDOW_MINIMIZED) != 0; }

void Display::pollEvents() {
  InputService& input = engine_.service<InputService>();
  for (const SDL_Event& event : window_->pollEvents()) {
    if (event.type == SDL_KEYDOWN && !event.key.repeat) {
      if (event.key.keysym.sym == SDLK_F3) engine_.service<RenderService>().toggleFrameStats();
      if (event.key.keysym.sym == SDLK_F12) screenshotAsked_ = screenshotFolder_.has_value();
      if (keyHandler_) keyHandler_(event.key.keysym.scancode);
    }
    input.handleEvent(event);
  }
  // The fullscreen key is the player's setting too.
  if (ownsDisplayMode_ && window_->fullscreen() != Application::fullscreen()) {
    Application::noteDisplayMode(window_->fullscreen(), window_->vsync());
    GlobalValue::SetFullscreen(window_->fullscreen());
  }
}

void Display::draw() {
  window_->beginFrame();
  RenderService& render = engine_.service<RenderService>();
  // Read each frame, so the settings slider shows its effect while it moves.
  render.setRenderScale(GlobalValue::RenderScale());
  render.draw(*window_);
  DebugOverlay::draw(engine_, window_->drawableSize());
  ui_->drawFrame(engine_, window_->drawableSize());
  TouchControlsOverlay::draw(engine_.service<InputService>());
  if (overlay_ && window_->hasUi()) overlay_();
  window_->endFrame();
}

void Display::present() {
  if (screenshotAsked_) {
    screenshotAsked_ = false;
    saveScreenshot();
  }
  window_->present();
}

void Display::saveScreenshot() const {
  std::error_code error;
  std::filesystem::create_directories(*screenshotFolder_, error);
  // Named by the local time, so they sort in the order they were taken.
  const std::time_t now = std::time(nullptr);
  char stamp[32];
  std::strftime(stamp, sizeof stamp, "%Y-%m-%d-%H%M%S", std::localtime(&now));
  std::filesystem::path file = *screenshotFolder_ / (std::string("sightline-") + stamp + ".png");
  for (int n = 2; std::filesystem::exists(std::filesystem::symlink_status(file, error)); ++n)
    file = *screenshotFolder_ / (std::string("sightline-") + stamp + "-" + std::to_string(n) + ".png");
  try {
    const Image picture = capture();
    picture.savePng(file);
    Log::info("Screenshot " + file.string());
  } catch (const std::runtime_error& problem) {
    Log::warning(std::string("Screenshot: ") + problem.what());
  }
}

}  // namespace sl
