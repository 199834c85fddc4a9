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

  // A designer label; the screen does not show it.
  std::string name;
  // The model shown on the showcase spot.
  Template characterTemplate;
  // Coins; 0 or less is free.
  int price = 0;
  // Owned; recomputed from the per-character record whenever the character is shown.
  bool unlock = false;
};

// The character list (content/assets/CharacterSelection.json). In-memory changes last for the
// run and are never written back.
class CharacterSelection : public Asset {
public:
  static void reflect(Reflect<CharacterSelection>& r);

  std::vector<Characters> characters;
};

}  // namespace sl
