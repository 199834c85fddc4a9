#pragma once
#include <memory>
#include <string>

#include "level/LevelManager.h"
#include "platform/engine/Component.h"
#include "platform/engine/Reflect.h"

namespace sl {

class Button;
class Text;

// The mission-complete window: pays the level's reward, records the completion, unlocks the
// next level and freezes the level behind it.
class MissionSuccess : public Component {
public:
  static void reflect(Reflect<MissionSuccess>& r);

  std::shared_ptr<LevelManager> levelManager;
  Ref<Button> btnHome;
  Ref<Button> btnRateUs;
  Ref<Button> btnNextLevel;
  Ref<Text> txtLevelCoins;
  Ref<Text> txtTotalCoins;
  std::string homeSceneName = "MainMenu";
  std::string loadingSceneName = "Loading";
  int levelScore = 0;

  void NextLevelClick();
  void RateUsClick();
  void HomeClick();
  void Dispose();

  void onCreate() override;
  void onStart() override;

private:
  int levelTotal() const;
};

}  // namespace sl
