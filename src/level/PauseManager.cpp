/*
 * Stops game time by setting the time scale to 0 when the window starts, and offers three ways
 * out. Resume sets the scale to 1 and destroys the window's object. Restart and home load a scene
 * by name, and home destroys the window as well.
 */
#include "level/PauseManager.h"

#include "platform/engine/Engine.h"
#include "platform/engine/Time.h"
#include "platform/ui/Button.h"

namespace sl {

void PauseManager::reflect(Reflect<PauseManager>& r) {
  r.field("btnHome", &PauseManager::btnHome)
      .field("btnRestart", &PauseManager::btnRestart)
      .field("btnResume", &PauseManager::btnResume)
      .field("homeSceneName", &PauseManager::homeSceneName)
      .field("loadingSceneName", &PauseManager::loadingSceneName)
      .op("ResumeClick", &PauseManager::ResumeClick)
      .op("RestartClick", &PauseManager::RestartClick)
      .op("HomeClick", &PauseManager::HomeClick)
      .op("Dispose", &PauseManager::Dispose);
}

void PauseManager::onCreate() {
  callOnClick(btnResume, this, &PauseManager::ResumeClick);
  callOnClick(btnRestart, this, &PauseManager::RestartClick);
  callOnClick(btnHome, this, &PauseManager::HomeClick);
}

void PauseManager::onStart() { Time::setTimeScale(0.f); }

void PauseManager::ResumeClick() {
  // Resuming sets a fixed 1 rather than a remembered value, so code that runs the level at another
  // scale has to set it again after a pause.
  Time::setTimeScale(1.f);
  Dispose();
}

void PauseManager::RestartClick() { Engine::current().scenes().load(loadingSceneName); }

void PauseManager::HomeClick() {
  Engine::current().scenes().load(homeSceneName);
  Dispose();
}

void PauseManager::Dispose() { destroy(&gameObject()); }

}  // namespace sl
