/*
 * Keeps a run's counters behind one running flag: begin zeroes them and stamps the game time, the
 * count methods add only while the flag is up, and end freezes the clock, so a late shot or death
 * changes nothing.
 */
#include "platform/fps/RunStats.h"

#include <cmath>

#include "platform/engine/GameObject.h"
#include "platform/engine/Time.h"

namespace sl {

RunStats* RunStats::of(const GameObject* player) { return player ? player->getComponent<RunStats>() : nullptr; }

void RunStats::begin() {
  shots = hits = headShots = deaths = 0;
  damageTaken = 0.f;
  startTime = endTime = Time::time();
  running = true;
  ended = cleared = false;
}

void RunStats::end(bool missionComplete) {
  if (!running) return;
  running = false;
  ended = true;
  cleared = missionComplete;
  endTime = Time::time();
}

float RunStats::seconds() const { return (running ? Time::time() : endTime) - startTime; }

int RunStats::hitPercent(int hits, int shots) {
  // 100.0 makes the division floating point, so 2 hits of 3 shots round to 67 instead of being cut
  // to 66.
  return shots > 0 ? static_cast<int>(std::lround(100.0 * hits / shots)) : 0;
}

void RunStats::countShot() {
  if (running) ++shots;
}

void RunStats::countHit(bool head) {
  if (!running) return;
  ++hits;
  if (head) ++headShots;
}

void RunStats::countDamage(float hitPoints) {
  // The comparison also turns away NaN, which would otherwise stay in the sum.
  if (running && hitPoints > 0.f) damageTaken += hitPoints;
}

void RunStats::countDeath() {
  if (running) ++deaths;
}

}  // namespace sl
