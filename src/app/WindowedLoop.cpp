#include "app/WindowedLoop.h"

#include <SDL2/SDL.h>

#include <algorithm>
#include <chrono>
#include <thread>

#include "app/Display.h"
#include "platform/engine/Application.h"
#include "platform/engine/Engine.h"
#include "platform/render/RenderService.h"

namespace sl {
namespace {

using SteadyClock = std::chrono::steady_clock;

}  // namespace

bool WindowedLoop::quitting() const { return engine_.quitRequested() || Application::quitRequested(); }

bool WindowedLoop::takeEvents() {
  display_.pollEvents();
  if (display_.closeRequested()) engine_.requestQuit();
  return !quitting();
}

bool WindowedLoop::show(float blend) {
  if (!display_.drawsEveryFrame()) return !quitting();
  if (display_.minimized()) {
    // Swapping a hidden window may not wait for vsync; without a pause the loop would spin.
    SDL_Delay(10);
    return !quitting();
  }
  engine_.service<RenderService>().setDrawBlend(blend);
  display_.draw();
  display_.present();
  if (engine_.windowCountsShownFrames()) ++engine_.clock().framesShown;
  return !quitting();
}

bool WindowedLoop::frame(double seconds) {
  if (!takeEvents()) return false;
  engine_.step(seconds);
  if (Application::quitRequested()) engine_.requestQuit();
  if (afterSteps_) afterSteps_();
  return show(1.f);
}

bool WindowedLoop::realFrame(double realSeconds) {
  if (!takeEvents()) return false;
  const double real = std::min(realSeconds, kMaxFrameSeconds);
  owedSeconds_ += owed_ ? owed_(real) : real;
  while (!engine_.scenes().loadInFlight() && owedSeconds_ >= stepSeconds_ && !quitting() && (!mayStep_ || mayStep_())) {
    engine_.step(stepSeconds_);
    owedSeconds_ -= stepSeconds_;
    if (Application::quitRequested()) engine_.requestQuit();
  }
  // Time held still (a paused replay) owes nothing: it resumes with an even pace.
  if (mayStep_ && !mayStep_()) owedSeconds_ = std::min(owedSeconds_, stepSeconds_ * 0.999);
  if (engine_.scenes().loadInFlight()) {
    // The time spent waiting is not owed to the simulation: play resumes where it stopped.
    owedSeconds_ = 0.0;
    engine_.scenes().showLoadsInFlight();
  }
  if (afterSteps_) afterSteps_();
  return show(static_cast<float>(owedSeconds_ / stepSeconds_));
}

bool WindowedLoop::vsyncPacesAtLeast(int fps) const {
  if (!display_.window().vsync()) return false;
  SDL_DisplayMode mode;
  if (SDL_GetWindowDisplayMode(display_.window().sdlWindow(), &mode) != 0 || mode.refresh_rate <= 0) return false;
  return mode.refresh_rate <= fps;
}

void WindowedLoop::run() {
  engine_.service<RenderService>().setInterpolating(true);
  engine_.setCountsShownFrames(true);
  SteadyClock::time_point last = SteadyClock::now();
  SteadyClock::time_point due = last;
  double seconds = stepSeconds_;
  while (realFrame(seconds)) {
    // Vsync already holds the loop to the display's rate; a cap at or above it would only
    // make frames miss their refresh.
    if (const int fps = Application::targetFrameRate(); fps > 0 && !vsyncPacesAtLeast(fps)) {
      const auto period = std::chrono::duration_cast<SteadyClock::duration>(std::chrono::duration<double>(1.0 / fps));
      // Frames keep to a schedule, so a late one is not followed by a burst to catch up.
      due = std::max(due + period, SteadyClock::now() - period);
      std::this_thread::sleep_until(due);
    }
    const SteadyClock::time_point now = SteadyClock::now();
    seconds = std::chrono::duration<double>(now - last).count();
    last = now;
  }
  engine_.service<RenderService>().setInterpolating(false);
  engine_.setCountsShownFrames(false);
}

}  // namespace sl
