#pragma once
#include <string>

#include "audio/SoundManager.h"
#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"

namespace sl {

// Opens a scene from a button bound in a scene file ("op": "LoadScene", "arg": "Showroom"),
// with the click sound: the showroom's ways in and out.
class SceneLink : public Component {
public:
  static void reflect(Reflect<SceneLink>& r);

  void onCreate() override;
  // An ordinary load of the scene by name; a name the content lacks leaves this scene running.
  void LoadScene(const std::string& sceneName);

private:
  Ref<SoundManager> soundManager_;
};

}  // namespace sl
