#pragma once
#include "platform/engine/Component.h"
#include "platform/engine/Reflect.h"

namespace sl {

class GameObject;

// The numbers of one run of a level as the player played it: its game time, the rounds fired,
// how many struck a soldier (and of those the head), the damage taken and the deaths. On the
// player object: its weapons and body count into it, the level's controller begins and ends
// the run, and the result windows and the campaign report read it, so both show the same.
class RunStats : public Component {
public:
  static void reflect(Reflect<RunStats>& r) {
    r.runtimeField("shots", &RunStats::shots)
        .runtimeField("hits", &RunStats::hits)
        .runtimeField("headShots", &RunStats::headShots)
        .runtimeField("damageTaken", &RunStats::damageTaken)
        .runtimeField("deaths", &RunStats::deaths)
        .runtimeField("startTime", &RunStats::startTime)
        .runtimeField("endTime", &RunStats::endTime)
        .runtimeField("running", &RunStats::running)
        .runtimeField("ended", &RunStats::ended)
        .runtimeField("cleared", &RunStats::cleared);
  }

  int shots = 0;
  // Shots that struck a character able to take them; one per shot at most.
  int hits = 0;
  int headShots = 0;
  // Hit points lost, at most what the player had.
  float damageTaken = 0.f;
  int deaths = 0;
  float startTime = 0.f;
  float endTime = 0.f;
  // Counting: between begin and end.
  bool running = false;
  bool ended = false;
  // The run ended with the mission complete.
  bool cleared = false;

  // The run of the player object's stats, or none when it keeps none.
  static RunStats* of(const GameObject* player);

  // Starts counting from zero at the current game time.
  void begin();
  // Stops the clock and the counts; only the first end counts.
  void end(bool missionComplete);

  // Game seconds from begin to end (to now while running).
  float seconds() const;
  // Hits as a whole percentage of shots, 0 with no shots.
  int hitPercent() const { return hitPercent(hits, shots); }
  static int hitPercent(int hits, int shots);

  void countShot();
  void countHit(bool head);
  void countDamage(float hitPoints);
  void countDeath();
};

}  // namespace sl
