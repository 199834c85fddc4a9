#pragma once
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "level/GameController.h"
#include "platform/engine/LoadContext.h"
#include "platform/store/KeyValueStore.h"
#include "testing/EngineFixture.h"

namespace sl::testing {

// A gameplay scene built from a list of levels (each the enemy count of its waves), the three
// window templates and a ten-level list in a temporary content folder, and a fresh store.
//
// Objects: "GameController", "player", "mainCam", "lerpCam" (inactive), "winControls", "winMain" with "btnPause",
// "txtWave", "txtTargetEnemy", "waveImages0..", "waveGlowImages0.."; "winRateUs" with "stars0..4", "hand", "btnSubmit";
// level objects "levelObjN" holding "levelStartPos" and "wavesW/enemiesE" (Damageable, 100 hit
// points). Scenes "Loading" and "MainMenu" exist and are empty.
class LevelPlayTest : public EngineTest {
protected:
  LevelPlayTest();
  ~LevelPlayTest() override;

  // content/templates/NAME.json in the test's content folder.
  void writeTemplate(const std::string& name, const std::string& json);
  // Changes a test makes to the scene before it loads: its root objects (the player is one) and
  // the controller's level records.
  using SceneEdit = std::function<void(Json& objects, Json& records)>;
  void loadLevels(const std::vector<std::vector<int>>& waveSizes, int markers = 5, const SceneEdit& edit = {});

  GameObject& object(const std::string& path);
  bool active(const std::string& path);
  bool exists(const std::string& path);
  std::string text(const std::string& path);
  void click(const std::string& path);
  // 100 damage from the player, through the enemy's damage component.
  void shoot(int level, int wave, int enemy);
  void shootWave(int level, int wave, int count);
  // Frames until the condition holds, at most `limit`; limit + 1 when it never does.
  template <class Condition>
  int framesUntil(Condition condition, int limit = 1200) {
    for (int i = 0; i <= limit; ++i) {
      if (condition()) return i;
      frames(1);
    }
    return limit + 1;
  }
  int warningsContaining(const std::string& text);

  GameController& controller() { return *GameController::Instance(); }

private:
  TempFolder content_;
  TempFolder data_;
  std::unique_ptr<KeyValueStore> store_;
};

}  // namespace sl::testing
