#pragma once
#include <string>

#include "platform/engine/LoadContext.h"

namespace sl::testing {

// The player rig the player tests stand on, as a scene: a 60-unit floor "Floor" under the
// origin; the body "player" (feet at the origin, a capsule 0.3 by 1.8, the mover, controls, the
// character looking through "mainCam" and holding "weaponObj", body movement and aim-and-bob
// following "rig", relocation); and the view rig "rig" (look, step cycle) holding the 60-degree
// main camera "mainCam" and the pivot "weaponPivot" with the swaying holder "weaponObj".
// A test amends what its behaviour needs, by object id, before it takes the text.
class PlayerRigScene {
public:
  PlayerRigScene();

  // The rig's object with this id; throws when there is none.
  Json& object(const std::string& id);
  // That object's component of this type, added when it has none.
  Json& component(const std::string& id, const std::string& type);
  void removeComponent(const std::string& id, const std::string& type);
  void addChild(const std::string& id, Json child);

  // The scene file's text: `before` (JSON objects, each followed by a comma), the rig, then
  // `after` (each preceded by a comma), in creation order.
  std::string text(const std::string& before = "", const std::string& after = "") const;

private:
  Json objects_;
};

}  // namespace sl::testing
