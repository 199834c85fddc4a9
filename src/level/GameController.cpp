/*
 * Runs one visit to a level: picks the stored level, brings its waves on one after another and
 * ends in a success or failure window. CreateWave switches a wave's soldiers on, and the deaths
 * and removals reported to OnEnemyDie and OnEnemyRemoved lead to clearWave, which moves waveCount
 * on and starts CreateWave again. When no wave is left, that same routine finishes the level.
 * WatchAmmunition runs alongside and fails the level when the player has no rounds and none to
 * find. Both endings go through the isComplete flag, which must be set before a result window can
 * open.
 */
#include "level/GameController.h"

#include <algorithm>

#include "ads/AdmobManager.h"
#include "audio/SoundManager.h"
#include "core/Difficulty.h"
#include "core/GlobalValue.h"
#include "level/PlayerController.h"
#include "platform/engine/Application.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"
#include "platform/engine/Time.h"
#include "platform/fps/AmmoBox.h"
#include "platform/fps/PlayerBody.h"
#include "platform/fps/PlayerCharacter.h"
#include "platform/fps/PlayerRelocation.h"
#include "platform/fps/RunStats.h"
#include "platform/fps/WeaponInventory.h"
#include "platform/math/Slot.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Text.h"

namespace sl {

// Scene files and bound events reach these members by the quoted names, so changing a string
// breaks whatever was bound to it.
void GameController::reflect(Reflect<GameController>& r) {
  r.field("levels", &GameController::levels)
      .field("player", &GameController::player)
      .field("mainCam", &GameController::mainCam)
      .field("lerpCam", &GameController::lerpCam)
      .field("winControls", &GameController::winControls)
      .field("winMain", &GameController::winMain)
      .field("winPause", &GameController::winPause)
      .field("winMissionComplete", &GameController::winMissionComplete)
      .field("winMissionFail", &GameController::winMissionFail)
      .field("winRateUs", &GameController::winRateUs)
      .field("waveImages", &GameController::waveImages)
      .field("waveGlowImages", &GameController::waveGlowImages)
      .field("btnPause", &GameController::btnPause)
      .field("txtWave", &GameController::txtWave)
      .field("txtTargetEnemy", &GameController::txtTargetEnemy)
      .field("stars", &GameController::stars)
      .field("hand", &GameController::hand)
      .field("btnSubmit", &GameController::btnSubmit)
      .field("lastWaveClearSeconds", &GameController::lastWaveClearSeconds)
      .field("outOfAmmunitionSeconds", &GameController::outOfAmmunitionSeconds)
      .runtimeField("currentLevel", &GameController::currentLevel)
      .runtimeField("starCount", &GameController::starCount)
      .runtimeField("failureReason", &GameController::failureReason)
      .op("OnEnemyDie", &GameController::OnEnemyDie)
      .op("SetIsComplete", &GameController::SetIsComplete)
      .op("MissionSuccess", &GameController::MissionSuccess)
      .op("InitPlayer", &GameController::InitPlayer)
      .op("OnInstructionStartClick", &GameController::OnInstructionStartClick)
      .op("PauseClick", &GameController::PauseClick)
      .op("RateStarClick", &GameController::RateStarClick)
      .op("SubmitRating", &GameController::SubmitRating)
      .op("RateYes", &GameController::RateYes)
      .op("RateNo", &GameController::RateNo)
      .op("DisableControls", &GameController::DisableControls)
      .op("DisableCameras", &GameController::DisableCameras);
}

// Each new controller replaces the previous one in Instance(). A scene without a sound manager
// simply plays no music.
void GameController::onCreate() {
  Instance() = this;
  soundManager = Engine::current().findObjectOfType<SoundManager>();
  if (soundManager) soundManager->StartMusic(soundManager->defaultSounds.bgGamePlayMusic);
}

void GameController::onStart() {
  // A result or pause window of the previous visit may have left the game frozen.
  Time::setTimeScale(1.f);
  callOnClick(btnPause, this, &GameController::PauseClick);
  // Both counters go back to zero before the first CreateWave, which takes the wave to start from
  // waveCount.
  enemyCount() = 0;
  waveCount() = 0;
  currentLevel = GlobalValue::SelectedLevel();

  // Every level object goes off before the chosen one goes on, so it doesn't matter which of them
  // the scene was saved with.
  for (const Levels& level : levels)
    if (level.levelObj) level.levelObj->setActive(false);
  const Levels* level = currentLevelRecord();
  if (!level) {
    Log::warning("GameController: \"SelectedLevel\" " + std::to_string(currentLevel) +
                 " has no level record (levels holds " + std::to_string(levels.size()) + "); no level is started");
    return;
  }
  if (level->levelObj) level->levelObj->setActive(true);

  size_t waves = level->waves.size();
  if (waveImages.size() < waves || waveGlowImages.size() < waves)
    Log::warning("GameController: level " + std::to_string(currentLevel) + " has " + std::to_string(waves) +
                 " waves but only " + std::to_string(waveImages.size()) + " wave markers and " +
                 std::to_string(waveGlowImages.size()) + " glow markers; the missing markers are not shown");

  OnInstructionStartClick();
}

// Null when the index lies outside the list, as a stored level number may after the list has
// become shorter.
const GameController::Levels* GameController::currentLevelRecord() const {
  if (currentLevel < 0 || currentLevel >= static_cast<int>(levels.size())) return nullptr;
  return &levels[slot(currentLevel)];
}

// Null once waveCount has passed the last wave. Callers rely on this: deaths are no longer
// counted, no hit points are given back and the ammunition watch sees nothing to fail.
const GameController::Wave* GameController::currentWave() const {
  const Levels* level = currentLevelRecord();
  if (!level || waveCount() < 0 || waveCount() >= static_cast<int>(level->waves.size())) return nullptr;
  return &level->waves[slot(waveCount())];
}

// Listed soldiers that are switched off, such as those cleared away, are left out, and the result
// is empty when no wave is current.
std::vector<GameObject*> GameController::fightingEnemies() const {
  std::vector<GameObject*> out;
  if (const Wave* wave = currentWave())
    for (const Ref<GameObject>& enemy : wave->enemies)
      if (enemy && enemy->activeInHierarchy()) out.push_back(enemy.get());
  return out;
}

// The first wave appears 1.5 seconds after this: the fixed 0.5 in CreateWave plus the 1 passed
// here.
void GameController::OnInstructionStartClick() {
  startRoutine(CreateWave(1.f));
  InitPlayer();
  startRoutine(WatchAmmunition());
}

void GameController::InitPlayer() {
  const Levels* level = currentLevelRecord();
  if (!player || !level) return;
  player->setActive(true);
  if (RunStats* stats = RunStats::of(player.get())) stats->begin();
  // Without a start position the player stays where the scene placed it.
  if (!level->levelStartPos) return;
  const Transform& start = level->levelStartPos->transform();
  // PlayerRelocation does the move when the player has one; the transform is written directly only
  // as the fallback.
  if (auto* relocation = player->getComponent<PlayerRelocation>()) {
    relocation->moveTo(start.position(), start.rotation());
    return;
  }
  player->transform().setPosition(start.position());
  player->transform().setRotation(start.rotation());
}

void GameController::setMarker(const std::vector<Ref<GameObject>>& markers, int index) {
  if (index >= 0 && index < static_cast<int>(markers.size()) && markers[slot(index)])
    markers[slot(index)]->setActive(true);
}

// The kills needed to clear the wave: 5 listed with 1 removed gives 4. The removed count belongs
// to the current wave, so the result is meaningless for another one.
int GameController::waveSize(const Wave& wave) const { return static_cast<int>(wave.enemies.size()) - removedEnemies_; }

void GameController::showKillCounter(const Wave& wave) {
  if (txtTargetEnemy) txtTargetEnemy->text = std::to_string(enemyCount()) + "/" + std::to_string(waveSize(wave));
}

// With 3 waves, waveCount 0 to 2 brings on a wave, and 3 falls through to the end of the level. A
// level that lists no waves therefore completes straight after the waits.
Routine GameController::CreateWave(float time) {
  enemyCount() = 0;
  removedEnemies_ = 0;
  co_await WaitSeconds{0.5f};

  int waveTotal = currentLevelRecord() ? static_cast<int>(currentLevelRecord()->waves.size()) : 0;
  if (waveCount() < waveTotal) {
    for (int i = 0; i < waveTotal; ++i) setMarker(waveImages, i);
    showKillCounter(*currentWave());
    int waveNumber = waveCount() + 1;
    co_await WaitSeconds{time};

    if (txtWave) {
      txtWave->text = "Wave " + std::to_string(waveNumber);
      txtWave->gameObject().setActive(true);
    }
    if (const Wave* wave = currentWave()) {
      for (const Ref<GameObject>& enemy : wave->enemies)
        if (enemy) enemy->setActive(true);
      if (wave->enemies.empty()) {
        // No kill could ever complete it: count it as cleared rather than stall the level.
        Log::warning("GameController: wave " + std::to_string(waveNumber) + " of level " +
                     std::to_string(currentLevel) + " lists no enemies; it counts as cleared");
        clearWave(*wave);
        co_return;
      }
    }
    // The wave is on the field, so this routine ends here; clearWave starts the next one.
    if (waveCount() != waveTotal) co_return;
  } else if (waveCount() > waveTotal) {
    co_return;
  }

  co_await WaitSeconds{2.f};
  Log::info("Level Up");
  // The run's statistics close before any result window can open.
  if (RunStats* stats = RunStats::of(player.get())) stats->end(true);
  SetIsComplete(true);
  // Until a rating is stored, the panel is offered after level indices 1, 4, 7 and so on;
  // otherwise the success window follows at once.
  if (GlobalValue::GameRated() == 1 || currentLevel % 3 != 1) {
    MissionSuccess();
  } else if (winRateUs) {
    // The game still runs behind the panel: leave play mode so the pointer is free to rate.
    DisableControls(false);
    winRateUs->setActive(true);
  }
}

void GameController::OnEnemyDie() {
  const Wave* wave = currentWave();
  if (!wave) {
    Log::warning("GameController: a death was reported while no wave is current (level " +
                 std::to_string(currentLevel) + ", wave index " + std::to_string(waveCount()) + "); it is not counted");
    return;
  }
  enemyCount() += 1;
  showKillCounter(*wave);
  // Exact equality: a count that passes the wave's size never completes it.
  if (enemyCount() != waveSize(*wave)) return;
  clearWave(*wave);
}

// Lowers the target instead of counting a kill: with 4 listed and 3 dead, removing the last makes
// the counter 3/3 and clears the wave. An enemy outside the current wave changes nothing.
void GameController::OnEnemyRemoved(const GameObject& enemy) {
  const Wave* wave = currentWave();
  if (!wave) return;
  const auto inWave = [&](const Ref<GameObject>& e) { return e.get() == &enemy; };
  if (std::none_of(wave->enemies.begin(), wave->enemies.end(), inWave)) return;
  removedEnemies_ += 1;
  showKillCounter(*wave);
  // Those left may all have died already, or the roll may have removed the whole wave.
  if (enemyCount() == waveSize(*wave)) clearWave(*wave);
}

void GameController::clearWave(const Wave& wave) {
  const Levels* level = currentLevelRecord();
  // Must be worked out before waveCount moves on below.
  const bool lastWave = level && waveCount() == static_cast<int>(level->waves.size()) - 1;
  // The last wave's soldiers may stay in view for a while; earlier waves go at once.
  if (lastWave && lastWaveClearSeconds > 0.f) {
    startRoutine(TakeAway(wave.enemies, lastWaveClearSeconds));
  } else {
    for (const Ref<GameObject>& enemy : wave.enemies)
      if (enemy) enemy->setActive(false);
  }
  setMarker(waveGlowImages, waveCount());
  waveCount() += 1;
  // waveCount already points at the next wave, so nothing is given back after the last one.
  if (currentWave()) giveBackHitPoints(*currentLevelRecord());
  // Started after the last wave too, since CreateWave is also what completes the level.
  startRoutine(CreateWave(3.f));
}

// Takes its own copy of the list, because it resumes long after clearWave has returned.
Routine GameController::TakeAway(std::vector<Ref<GameObject>> soldiers, float delaySeconds) {
  co_await WaitSeconds{delaySeconds};
  for (const Ref<GameObject>& soldier : soldiers)
    if (soldier) soldier->setActive(false);
}

void GameController::giveBackHitPoints(const Levels& level) {
  PlayerBody* body = player ? player->getComponent<PlayerBody>() : nullptr;
  const float given = level.hitPointsBetweenWaves * Difficulty::chosen().hitPointsBetweenWaves;
  if (!body || body->isDead() || given <= 0.f) return;
  // Healing stops at the initial hit points, and the outer max keeps a higher value from being
  // cut. With 100 initial and 20 given, 70 becomes 90, 90 becomes 100 and 120 stays 120.
  body->hitPoints = std::max(body->hitPoints, std::min(body->hitPoints + given, body->initialHitPoints));
}

// True only while a wave is current, the inventory is out of rounds and the level object holds no
// ammo box. A level without an object counts as having no boxes.
bool GameController::stuckWithoutRounds() const {
  const Levels* level = currentLevelRecord();
  if (!level || !currentWave() || !player) return false;
  const PlayerCharacter* character = player->getComponent<PlayerCharacter>();
  const WeaponInventory* inventory = character ? character->weaponInventory() : nullptr;
  if (!inventory || !inventory->outOfRounds()) return false;
  return !level->levelObj || !level->levelObj->getComponentInChildren<AmmoBox>();
}

Routine GameController::WatchAmmunition() {
  // Negative means not stuck. Finding rounds sets it back, so the full time has to pass again
  // without a break.
  float stuckSince = -1.f;
  for (;;) {
    co_await NextFrame{};
    const PlayerBody* body = player ? player->getComponent<PlayerBody>() : nullptr;
    if (body && body->isDead()) co_return;
    if (!stuckWithoutRounds()) {
      stuckSince = -1.f;
      continue;
    }
    if (stuckSince < 0.f) stuckSince = Time::time();
    if (Time::time() - stuckSince >= outOfAmmunitionSeconds) break;
  }
  // Set before the failure is raised, so code run by MissionFailed can already read it.
  failureReason = "Out of ammunition";
  Log::info(failureReason);
  if (PlayerController* failure = player ? player->getComponent<PlayerController>() : nullptr) {
    failure->MissionFailed();
    co_return;
  }
  // Without a PlayerController the failure is carried out here: the flag has to be set first, or
  // MissionFail would return at once.
  if (RunStats* stats = RunStats::of(player.get())) stats->end(false);
  SetIsComplete(true);
  startRoutine(MissionFail(3.f));
}

Routine GameController::MissionFail(float time) {
  if (!isComplete()) co_return;
  // The flag is used up before the wait, so a MissionSuccess during the delay opens no second
  // window.
  isComplete() = false;
  co_await WaitSeconds{time};
  if (winMissionFail) instantiate(winMissionFail);
}

void GameController::SetIsComplete(bool val) { isComplete() = val; }

// Does nothing unless SetIsComplete(true) came first, and clears the flag so that a repeated call
// opens one window only.
void GameController::MissionSuccess() {
  if (!isComplete()) return;
  isComplete() = false;
  if (winMissionComplete) instantiate(winMissionComplete);
}

void GameController::PauseClick() {
  if (winPause) instantiate(winPause);
}

// A click on 3 lights the stars at 0, 1 and 2; the submit button appears only after a first
// choice.
void GameController::RateStarClick(int val) {
  starCount = val;
  for (int i = 0; i < val && i < static_cast<int>(stars.size()); ++i)
    if (stars[slot(i)]) stars[slot(i)]->setActive(true);
  if (hand) hand->setActive(false);
  if (btnSubmit) btnSubmit->setActive(true);
}

// Storing the flag stops the panel from being offered again. Up to 3 stars goes straight to the
// success window, while 4 or more opens the store page first.
void GameController::SubmitRating() {
  GlobalValue::SetGameRated(1);
  if (starCount < 4) MissionSuccess();
  else RateYes();
}

void GameController::RateYes() {
  if (auto* ads = Engine::current().findObjectOfType<AdmobManager>()) ads->LogEvent("Rate_Yes_button_GamePlayScreen");
  Application::openUrl("market://details?id=" + Application::packageIdentifier());
  MissionSuccess();
}

// Stores nothing, so the panel returns at the next level that offers it.
void GameController::RateNo() { MissionSuccess(); }

// The argument is the state to set: false turns the controls off, true turns them back on.
void GameController::DisableControls(bool val) {
  if (winControls) winControls->setActive(val);
  if (winMain) winMain->setEnabled(val);
}

// Here true switches to lerpCam and false returns to mainCam.
void GameController::DisableCameras(bool val) {
  if (lerpCam) lerpCam->setActive(val);
  if (mainCam) mainCam->setActive(!val);
}

}  // namespace sl
