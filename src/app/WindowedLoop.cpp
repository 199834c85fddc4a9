#include "app/WindowedLoop.h"

#include <SDL2/SDL.h>

#include <algorithm>
#include <chrono>
#include <thread>

#include "app/Display.h"
#include "platform/engine/Application.h"
#include "platform/engine/Engine.h"

namespace sl {
namespace {

using SteadyClock = std::chrono::steady_clock;

}  // namespace

bool WindowedLoop::quitting() const { return engine_.quitRequested() || Application::quitRequested(); }

bool WindowedLoop::frame(double seconds) {
  display_.pollEvents();
  if (display_.closeRequested()) engine_.requestQuit();
  if (quitting()) return false;
  engine_.step(seconds);
  if (Application::quitRequested()) engine_.requestQuit();
  if (!display_.drawsEveryFrame()) return !quitting();
  if (display_.minimized()) {
    // Swapping a hidden window may not wait for vsync; without a pause the loop would spin.
    SDL_Delay(10);
    return !quitting();
  }
  display_.draw();
  display_.present();
  return !quitting();
}

bool WindowedLoop::vsyncPacesAtLeast(int fps) const {
  if (!display_.window().vsync()) return false;
  SDL_DisplayMode mode;
  if (SDL_GetWindowDisplayMode(display_.window().sdlWindow(), &mode) != 0 || mode.refresh_rate <= 0) return false;
  return mode.refresh_rate <= fps;
}

void WindowedLoop::run() {
  SteadyClock::time_point last = SteadyClock::now();
  SteadyClock::time_point due = last;
  double seconds = 1.0 / 60.0;
  while (frame(seconds)) {
    // Vsync already holds the loop to the display's rate; a cap at or above it would only
    // make frames miss their refresh.
    if (const int fps = Application::targetFrameRate(); fps > 0 && !vsyncPacesAtLeast(fps)) {
      const auto period = std::chrono::duration_cast<SteadyClock::duration>(std::chrono::duration<double>(1.0 / fps));
      // Frames keep to a schedule, so a late one is not followed by a burst to catch up.
      due = std::max(due + period, SteadyClock::now() - period);
      std::this_thread::sleep_until(due);
    }
    const SteadyClock::time_point now = SteadyClock::now();
    seconds = std::clamp(std::chrono::duration<double>(now - last).count(), 1e-4, kMaxFrameSeconds);
    last = now;
  }
}

}  // namespace sl
