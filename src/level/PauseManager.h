#pragma once
#include <string>

#include "platform/engine/Component.h"
#include "platform/engine/Reflect.h"

namespace sl {

class Button;

// The pause window: freezes the level while open; resume lets it run on where it stopped.
class PauseManager : public Component {
public:
  static void reflect(Reflect<PauseManager>& r);

  Ref<Button> btnHome;
  Ref<Button> btnRestart;
  Ref<Button> btnResume;
  std::string homeSceneName = "MainMenu";
  std::string loadingSceneName = "Loading";

  void ResumeClick();
  void RestartClick();
  void HomeClick();
  void Dispose();

  void onCreate() override;
  void onStart() override;
};

}  // namespace sl
