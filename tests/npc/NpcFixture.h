#pragma once
#include <cmath>
#include <string>

#include "npc/AI.h"
#include "platform/fps/PlayerLinks.h"
#include "testing/ContentFolder.h"
#include "testing/EngineFixture.h"

namespace sl::testing {

// Stands in for the player's view on the main camera: names the player and the weapon holder.
class TestPlayerLinks : public PlayerLinks {
public:
  static void reflect(Reflect<TestPlayerLinks>& r) {
    r.field("playerObj", &TestPlayerLinks::playerObj).field("weaponObj", &TestPlayerLinks::weaponObj);
  }
  Ref<GameObject> playerObj;
  Ref<GameObject> weaponObj;
  GameObject* playerObject() const override { return playerObj.get(); }
  GameObject* weaponHolder() const override { return weaponObj.get(); }
};

// A 100 x 100 walkable floor, an "NPC Manager", a main camera that names the player, and the
// player's capsule at `playerAt`; soldiers and anything else come as extra objects. The scene is
// loaded as a scene file so its navigation mesh is baked.
class NpcTest : public EngineTest {
protected:
  NpcTest();

  // One soldier object: AI (with `aiFields`), navigation agent, capsule on the NPC layer, rifle.
  static std::string soldier(const std::string& name, const std::string& position, const std::string& aiFields = "",
                             const std::string& rotation = "[0, 0, 0]", const std::string& extra = "");
  // A short silent clip named `name`, for a soldier's voice lines.
  static ClipPtr clip(const std::string& name) {
    return std::make_shared<AudioClip>(name, 1, 1000, std::vector<float>(500, 0.f));
  }
  // Four walls 3 high closing a 5 x 5 room around (0, 0, z), each with a leading comma: nobody
  // outside sees in or walks in.
  static std::string closedRoom(float z);
  // The player has a capsule, then `playerComponents` (each with a leading comma) and the
  // children `playerChildren`.
  void loadLevel(const std::string& extraObjects, const std::string& playerAt = "[0, 0, -40]",
                 const std::string& playerComponents = "", const std::string& playerChildren = "");

  // A template file in the test's content folder.
  void writeTemplate(const std::string& name, const std::string& json) {
    content_.write("templates/" + name + ".json", json);
  }
  AI& ai(const std::string& name);
  GameObject& object(const std::string& name);
  // Runs until `done` holds or `seconds` have passed; true when it held.
  template <class F>
  bool runUntil(F done, double seconds) {
    for (int i = 0, limit = static_cast<int>(std::lround(seconds * 60.0)); i < limit; ++i) {
      if (done()) return true;
      frames(1);
    }
    return done();
  }

private:
  ContentFolder content_;
};

}  // namespace sl::testing
