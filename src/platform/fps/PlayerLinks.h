#pragma once
#include "platform/engine/Component.h"

namespace sl {

// How soldiers find the player: the component that drives the player's view on the main camera
// names the player object and the weapon holder. Soldiers keep no copy of either.
class PlayerLinks : public Component {
public:
  virtual GameObject* playerObject() const = 0;
  virtual GameObject* weaponHolder() const = 0;

  // The links on the main camera, or none.
  static PlayerLinks* onMainCamera();

  struct Found {
    GameObject* player = nullptr;
    GameObject* weaponHolder = nullptr;
  };
  // The main camera's links; a scene whose camera names nobody falls back on its player
  // component (the player object and its weapon holder). Both none when neither exists.
  static Found find();

protected:
  PlayerLinks() = default;
};

}  // namespace sl
