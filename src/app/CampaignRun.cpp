/*
 * Plays one level with the bot, through frames the caller supplies, and turns the player's
 * RunStats into a RunResult. play selects the level, loads the scene and runs two frames so that
 * the controller is there, then goes on until the stats report an end, the time limit is reached
 * or the frame guard is used up. toJson and fromJson carry the result as JSON, so their keys must
 * stay the same.
 */
#include "app/CampaignRun.h"

#include <cmath>
#include <stdexcept>

#include "core/GlobalValue.h"
#include "level/GameController.h"
#include "platform/engine/Engine.h"
#include "platform/engine/SceneManager.h"
#include "platform/fps/PlayerCharacter.h"
#include "platform/fps/RunStats.h"
#include "platform/fps/WeaponInventory.h"
#include "player/Bot.h"

namespace sl {

nlohmann::json RunResult::toJson() const {
  return {{"level", level},
          {"name", name},
          {"cleared", cleared},
          {"ended", ended},
          {"seconds", seconds},
          {"shots", shots},
          {"hits", hits},
          {"headShots", headShots},
          {"damageTaken", damageTaken},
          {"deaths", deaths},
          {"outOfRounds", outOfRounds}};
}

RunResult RunResult::fromJson(const nlohmann::json& json) {
  RunResult result;
  // at() throws on a missing key and get() on a value of the wrong kind, such as text for a
  // number; extra keys are ignored.
  result.level = json.at("level").get<int>();
  result.name = json.at("name").get<std::string>();
  result.cleared = json.at("cleared").get<bool>();
  result.ended = json.at("ended").get<bool>();
  result.seconds = json.at("seconds").get<double>();
  result.shots = json.at("shots").get<int>();
  result.hits = json.at("hits").get<int>();
  result.headShots = json.at("headShots").get<int>();
  result.damageTaken = json.at("damageTaken").get<double>();
  result.deaths = json.at("deaths").get<int>();
  result.outOfRounds = json.at("outOfRounds").get<bool>();
  return result;
}

RunResult CampaignRun::play(Engine& engine, int level, double stepSeconds, const std::function<void()>& frame,
                            const std::function<void()>& started) {
  GlobalValue::SetSelectedLevel(level);
  engine.service<Bot>().setActive(true);
  engine.scenes().load("GamePlay");
  if (started) started();
  // One frame brings the scene, the next starts its controller, which begins the run.
  frame();
  frame();
  GameController* controller = GameController::Instance().get();
  const GameController::Levels* record = controller ? controller->currentLevelRecord() : nullptr;
  if (!record) throw std::runtime_error("level " + std::to_string(level) + " is not a level of \"GamePlay\"");
  const std::string name = record->name;
  RunStats* stats = RunStats::of(controller->player.get());
  if (!stats || !stats->running) throw std::runtime_error("the player of \"GamePlay\" keeps no run stats");

  // Frames beyond the limit's worth guard against a clock that stopped (a frozen game).
  const long frameLimit = std::lround((kLimitSeconds + 10.0) / stepSeconds);
  const Ref<RunStats> watched(stats);
  // With a step of 1/60 s the guard is 610 * 60 = 36600 frames, 600 more than 600 s of play takes,
  // so a clock that runs normally meets the time limit first. watched is tested before each read
  // because a frame may destroy the stats.
  for (long i = 0; i < frameLimit && watched && !watched->ended && watched->seconds() < kLimitSeconds; ++i) frame();
  if (!watched) throw std::runtime_error("the player of level " + std::to_string(level) + " went away mid-run");

  RunResult result;
  result.level = level;
  result.name = name;
  result.ended = watched->ended;
  result.cleared = watched->ended && watched->cleared;
  // The last frame can step past the limit: at 0.7 s a frame, 857 frames give 599.9 and one more
  // gives 600.6, reported as 600.
  result.seconds = std::min<double>(watched->seconds(), kLimitSeconds);
  result.shots = watched->shots;
  result.hits = watched->hits;
  result.headShots = watched->headShots;
  result.damageTaken = watched->damageTaken;
  result.deaths = watched->deaths;
  const PlayerCharacter* character = controller->player ? controller->player->getComponent<PlayerCharacter>() : nullptr;
  const WeaponInventory* inventory = character ? character->weaponInventory() : nullptr;
  // A missing player, character or inventory gives false.
  result.outOfRounds = inventory && inventory->outOfRounds();
  return result;
}

}  // namespace sl
