#pragma once
#include <string>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/Reflect.h"
#include "platform/engine/Template.h"

namespace sl {

class Button;
class Canvas;
class SoundManager;
class Text;

// Turns the selected level of the gameplay scene into a mission: activates it, places the player,
// releases its waves one after another as their enemies die, and opens the result windows. The
// kill and death hooks reach it through the static Instance.
class GameController : public Component {
public:
  struct Wave {
    static void reflect(Reflect<Wave>& r) { r.field("name", &Wave::name).field("enemies", &Wave::enemies); }
    std::string name;
    // Inactive in the authored scene; activated when the wave is released.
    std::vector<Ref<GameObject>> enemies;
  };

  struct Levels {
    static void reflect(Reflect<Levels>& r) {
      r.field("name", &Levels::name)
          .field("levelObj", &Levels::levelObj)
          .field("levelStartPos", &Levels::levelStartPos)
          .field("waves", &Levels::waves);
    }
    std::string name;
    Ref<GameObject> levelObj;
    Ref<GameObject> levelStartPos;
    std::vector<Wave> waves;
  };

  static void reflect(Reflect<GameController>& r);

  // Statics outlive scene loads; the counters are reset before the first frame.
  static inline Ref<GameController> Instance;
  static inline bool isComplete = false;
  static inline int enemyCount = 0;
  static inline int waveCount = 0;

  std::vector<Levels> levels;
  Ref<GameObject> player;
  Ref<GameObject> mainCam;
  Ref<GameObject> lerpCam;
  Ref<GameObject> winControls;
  Ref<Canvas> winMain;
  Template winPause;
  Template winMissionComplete;
  Template winMissionFail;
  Ref<GameObject> winRateUs;
  std::vector<Ref<GameObject>> waveImages;
  std::vector<Ref<GameObject>> waveGlowImages;
  Ref<Button> btnPause;
  Ref<Text> txtWave;
  Ref<Text> txtTargetEnemy;
  std::vector<Ref<GameObject>> stars;
  Ref<GameObject> hand;
  Ref<GameObject> btnSubmit;
  // Game seconds the last wave's soldiers stay after the level's final kill, so the last one is
  // seen to fall while the bullet camera holds on it; 0 takes them at the kill, as every
  // earlier wave's are.
  float lastWaveClearSeconds = 0.f;

  int currentLevel = 0;
  int starCount = 0;
  Ref<SoundManager> soundManager;

  void OnEnemyDie();
  Routine CreateWave(float time);
  Routine MissionFail(float time);
  Routine TakeAway(std::vector<Ref<GameObject>> soldiers, float delaySeconds);
  void SetIsComplete(bool val);
  void MissionSuccess();
  void InitPlayer();
  void OnInstructionStartClick();
  void PauseClick();
  void RateStarClick(int val);
  void SubmitRating();
  void RateYes();
  void RateNo();
  void DisableControls(bool val);
  void DisableCameras(bool val);

  // The record of currentLevel, or none when "SelectedLevel" names no record.
  const Levels* currentLevelRecord() const;
  // The wave whose kills are being counted, or none after the last one.
  const Wave* currentWave() const;
  // The current wave's enemies that are active: none while the wave is still being prepared.
  std::vector<GameObject*> fightingEnemies() const;

  void onCreate() override;
  void onStart() override;

private:
  void showKillCounter(const Wave& wave);
  void clearWave(const Wave& wave);
  static void setMarker(const std::vector<Ref<GameObject>>& markers, int index);
};

}  // namespace sl
