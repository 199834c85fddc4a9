#pragma once
#include <string>
#include <vector>

namespace sl {

// How hard a level fights back, as factors on the designer's values: the soldiers' reaction,
// spread, damage, detection and hearing, and the hit points a level gives back between waves.
// Normal is every factor 1, so it plays the shipped values exactly.
struct Difficulty {
  std::string name;
  // On the time a soldier takes to raise its rifle before a shot (delayShootTime).
  float reactionTime = 1.f;
  // On the rifle's spread at the muzzle and per unit of distance.
  float spread = 1.f;
  // On each round's damage.
  float damage = 1.f;
  // On the range at which a soldier notices a target (attackRange).
  float detectionRange = 1.f;
  // On the range at which a soldier hears a shot (listenRange).
  float hearingRange = 1.f;
  // On the hit points a level gives back when a wave is cleared.
  float hitPointsBetweenWaves = 1.f;

  // Easy, Normal, Hard, in the order of the stored index.
  static const std::vector<Difficulty>& all();
  static constexpr int kNormal = 1;
  // The one of that name, ignoring case; none for another name.
  static const Difficulty* named(const std::string& name);
  // "Easy, Normal, Hard", for messages.
  static std::string names();
  // The player's choice ("Difficulty"), Normal until stored.
  static const Difficulty& chosen();
  // Stores this one as the player's choice. [Limit: one of all()]
  static void choose(const Difficulty& difficulty);
};

}  // namespace sl
