#pragma once
#include <functional>
#include <string>

#include <nlohmann/json.hpp>

namespace sl {

class Engine;

// One run of one level played by the bot: what the campaign report gathers from each of its
// processes. The numbers are the player's RunStats, as the result windows show them.
struct RunResult {
  int level = 0;
  std::string name;
  bool cleared = false;
  // Ended (complete or failed) before the time limit.
  bool ended = false;
  double seconds = 0.0;
  int shots = 0;
  int hits = 0;
  int headShots = 0;
  double damageTaken = 0.0;
  int deaths = 0;
  // No round was left in any of the player's weapons when the run ended or was stopped.
  bool outOfRounds = false;

  nlohmann::json toJson() const;
  // Throws nlohmann::json::exception on a record that lacks a field.
  static RunResult fromJson(const nlohmann::json& json);
};

// Plays a level once with the bot: selects it, loads "GamePlay" and runs frames until the
// mission is complete or failed or kLimitSeconds of game time have passed since play began.
class CampaignRun {
public:
  static constexpr double kLimitSeconds = 600.0;

  // `frame` runs one fixed frame; `started`, when set, runs once the level is chosen, the bot on
  // and the scene's load asked for, before the first frame (where a recording begins). Throws
  // std::runtime_error when the level cannot be played (no such level, no player keeping stats).
  static RunResult play(Engine& engine, int level, double stepSeconds, const std::function<void()>& frame,
                        const std::function<void()>& started = {});
};

}  // namespace sl
