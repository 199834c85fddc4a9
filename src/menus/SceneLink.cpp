/*
 * Plays the click sound and then asks the engine to load the scene named by the button binding,
 * using the sound manager found at creation.
 */
#include "menus/SceneLink.h"

#include "menus/MenuSound.h"
#include "platform/engine/Engine.h"

namespace sl {

void SceneLink::reflect(Reflect<SceneLink>& r) { r.op("LoadScene", &SceneLink::LoadScene); }

void SceneLink::onCreate() { soundManager_ = MenuSound::find(); }

void SceneLink::LoadScene(const std::string& sceneName) {
  MenuSound::click(soundManager_);
  Engine::current().scenes().load(sceneName);
}

}  // namespace sl
