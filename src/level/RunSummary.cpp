/*
 * Fills the result labels once at start: the chosen difficulty's name, then the counts of the
 * player's RunStats if there are any, skipping labels that are not set.
 */
#include "level/RunSummary.h"

#include <cmath>
#include <cstdio>

#include "core/Difficulty.h"
#include "level/GameController.h"
#include "platform/fps/RunStats.h"
#include "platform/ui/Text.h"

namespace sl {

std::string RunSummary::clockText(float seconds) {
  // Zero and negative times read 0:00. For 125.9 the floor is 125, and 125 / 60 = 2 with 125 % 60
  // = 5 gives 2:05; minutes run on past 59.
  const long whole = seconds > 0.f ? static_cast<long>(std::floor(seconds)) : 0;
  char text[32];
  std::snprintf(text, sizeof text, "%ld:%02ld", whole / 60, whole % 60);
  return text;
}

void RunSummary::show(const RunStats& stats) {
  if (txtRunTime) txtRunTime->text = clockText(stats.seconds());
  if (txtShots) txtShots->text = std::to_string(stats.shots);
  if (txtHitRate) txtHitRate->text = std::to_string(stats.hitPercent()) + "%";
  if (txtHeadShots) txtHeadShots->text = std::to_string(stats.headShots);
}

void RunSummary::onStart() {
  if (txtDifficulty) txtDifficulty->text = Difficulty::chosen().name;
  const GameController* controller = GameController::Instance().get();
  if (const RunStats* stats = RunStats::of(controller ? controller->player.get() : nullptr)) show(*stats);
}

}  // namespace sl
