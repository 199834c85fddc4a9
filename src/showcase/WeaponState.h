#pragma once
#include <string>
#include <vector>

#include "platform/engine/GameObject.h"
#include "platform/engine/RefCodec.h"
#include "platform/engine/Reflect.h"

namespace sl {

// One weapon style of the animation bench: the clip-name prefix and the models shown with it.
struct WeaponState {
  static void reflect(Reflect<WeaponState>& r) {
    r.field("name", &WeaponState::name).field("weaponModels", &WeaponState::weaponModels);
  }

  std::string name;
  std::vector<Ref<GameObject>> weaponModels;
};

}  // namespace sl
