#pragma once
#include <string>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/GameState.h"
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
          .field("waves", &Levels::waves)
          .field("hitPointsBetweenWaves", &Levels::hitPointsBetweenWaves);
    }
    std::string name;
    Ref<GameObject> levelObj;
    Ref<GameObject> levelStartPos;
    std::vector<Wave> waves;
    // Given back to a living player when a wave that is not the last is cleared, up to the
    // player's starting hit points; 0 gives nothing back. [Limit: >= 0]
    float hitPointsBetweenWaves = 0.f;
  };

  static void reflect(Reflect<GameController>& r);

  // Kept for the run in the engine's game state, across scene loads; the counters are reset
  // before the first frame.
  struct RunState {
    Ref<GameController> Instance;
    bool isComplete = false;
    int enemyCount = 0;
    int waveCount = 0;
  };
  static Ref<GameController>& Instance() { return gameState<RunState>().Instance; }
  static bool& isComplete() { return gameState<RunState>().isComplete; }
  static int& enemyCount() { return gameState<RunState>().enemyCount; }
  static int& waveCount() { return gameState<RunState>().waveCount; }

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
  // On a level without an ammunition box: how long the player may be left with no round in
  // any weapon, while soldiers remain, before the mission fails. [Limit: >= 0]
  float outOfAmmunitionSeconds = 3.f;

  int currentLevel = 0;
  int starCount = 0;
  // Why the mission failed, for the failed window; empty for a death.
  std::string failureReason;
  Ref<SoundManager> soundManager;

  void OnEnemyDie();
  // A soldier of the current wave that its spawn roll took out of play: the wave no longer
  // waits for it, and clears when every soldier left has died.
  void OnEnemyRemoved(const GameObject& enemy);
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
  // The soldiers of the wave still in play: its list less those removed by their spawn roll.
  int waveSize(const Wave& wave) const;
  void showKillCounter(const Wave& wave);
  void giveBackHitPoints(const Levels& level);
  // Fails the mission once the player has had no round to fire for outOfAmmunitionSeconds
  // with soldiers left and no ammunition box in the level.
  Routine WatchAmmunition();
  bool stuckWithoutRounds() const;
  void clearWave(const Wave& wave);
  static void setMarker(const std::vector<Ref<GameObject>>& markers, int index);

  // Soldiers of the current wave removed by their spawn roll; reset with the kill count.
  int removedEnemies_ = 0;
};

}  // namespace sl
