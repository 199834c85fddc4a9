#pragma once
#include <string>

#include "platform/engine/Component.h"
#include "platform/engine/Reflect.h"

namespace sl {

class Button;
class Text;

// The mission-failed window: shows why the mission failed when it was not a death, the coins of
// the attempt (none) and the balance, and freezes the level behind it.
class MissionFail : public Component {
public:
  static void reflect(Reflect<MissionFail>& r);

  Ref<Button> btnHome;
  Ref<Button> btnRestart;
  Ref<Text> txtLevelCoins;
  Ref<Text> txtTotalCoins;
  // Shows the level controller's failure reason; optional.
  Ref<Text> txtReason;
  std::string homeSceneName = "MainMenu";
  std::string loadingSceneName = "Loading";
  // Nothing pays for a failed attempt.
  int levelScore = 0;

  void RestartClick();
  void HomeClick();
  void Dispose();

  void onCreate() override;
  void onStart() override;
};

}  // namespace sl
