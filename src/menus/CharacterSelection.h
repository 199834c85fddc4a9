#pragma once
#include <string>
#include <vector>

#include "platform/engine/Asset.h"
#include "platform/engine/Reflect.h"
#include "platform/engine/Template.h"

namespace sl {

// One entry of the character list, in display order.
struct Characters {
  static void reflect(Reflect<Characters>& r);

  // Shown on the screen under the model.
  std::string name;
  // The model shown on the showcase spot.
  Template characterTemplate;
  // Coins; 0 or less is free.
  int price = 0;
  // Owned; recomputed from the per-character record whenever the character is shown.
  bool unlock = false;
  // The weapon the character brings into a level, and its numbers as the screen shows them.
  std::string weapon;
  float damage = 0.f;
  // Seconds between shots.
  float fireInterval = 0.f;
  int magazine = 0;
  // The scope's magnification, least and most.
  float zoomMin = 1.f;
  float zoomMax = 1.f;
};

// The character list (content/assets/CharacterSelection.json). In-memory changes last for the
// run and are never written back.
class CharacterSelection : public Asset {
public:
  static void reflect(Reflect<CharacterSelection>& r);

  std::vector<Characters> characters;
};

}  // namespace sl
