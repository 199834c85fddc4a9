/*
 * Builds the levels the NPC tests play in by joining JSON text and loading it as a scene. The
 * constructor registers the component types and copies the game's soldier animator into the test's
 * content folder. A test then passes the text from soldier() and closedRoom() to loadLevel(),
 * which writes the scene file, loads it and runs a frame. After that, ai() and object() find the
 * live objects by name.
 */
#include "NpcFixture.h"

#include <filesystem>
#include <fstream>

#include "npc/NpcRegistration.h"
#include "platform/anim/AnimRegistration.h"
#include "platform/audio/AudioRegistration.h"
#include "platform/fps/FpsRegistration.h"
#include "platform/nav/NavRegistration.h"
#include "platform/physics/PhysicsRegistration.h"
#include "platform/render/RenderRegistration.h"

namespace sl::testing {

NpcTest::NpcTest() {
  registerPhysicsComponents();
  registerNavigation();
  registerAnimComponents();
  registerAudioComponents();
  registerRenderComponents();
  registerFpsComponents();
  registerNpcComponents();
  // loadLevel() puts a TestPlayerLinks on the main camera by type name, so the type is registered
  // before a scene is loaded.
  registerComponent<TestPlayerLinks>();
  const auto source = std::filesystem::path(SIGHTLINE_SOURCE_DIR) / "content" / "animators" / "Soldier.json";
  std::ifstream in(source);
  content_.write("animators/Soldier.json", std::string(std::istreambuf_iterator<char>(in), {}));
}

// The name doubles as the id, so other objects in the scene can refer to the soldier by it.
// aiFields comes without a leading comma, since one is added when it is not empty. extra lands
// after the closed component list and must bring its own comma.
std::string NpcTest::soldier(const std::string& name, const std::string& position, const std::string& aiFields,
                             const std::string& rotation, const std::string& extra) {
  return R"({"id": ")" + name + R"(", "name": ")" + name + R"(", "layer": 13, "position": )" + position +
         R"(, "rotation": )" + rotation +
         R"(, "components": [
      {"type": "Animator", "controller": "Soldier"},
      {"type": "CapsuleCollider", "radius": 0.35, "height": 1.8, "center": [0, 0.9, 0]},
      {"type": "NavAgent", "radius": 0.4, "height": 1.8, "updateRotation": false},
      {"type": "NpcAttack", "tracerSeconds": 0},
      {"type": "Damageable", "initialHitPoints": 100},
      {"type": "AI", "eyeHeight": 1.6)" +
         (aiFields.empty() ? "" : ", " + aiFields) + "}]" + extra + "}";
}

std::string NpcTest::closedRoom(float z) {
  const auto at = [z](float x, float dz) { return "[" + std::to_string(x) + ", 1.5, " + std::to_string(z + dz) + "]"; };
  std::string room;
  // Each wall is 1 thick and centred 3 from the middle, so its inner face is at 2.5 and the inside
  // measures 5. The length of 7 reaches 3.5 each way, which closes the corners.
  for (const auto& [position, size] : {std::pair{at(0, -3), "[7, 3, 1]"}, std::pair{at(0, 3), "[7, 3, 1]"},
                                       std::pair{at(-3, 0), "[1, 3, 7]"}, std::pair{at(3, 0), "[1, 3, 7]"}})
    room += R"(, {"name": "Wall", "position": )" + position +
            R"(, "components": [{"type": "BoxCollider", "navigationStatic": true, "size": )" + size + "}]}";
  return room;
}

// A comma is put before extraObjects here, so the text must start with an object. A closedRoom()
// therefore has to follow a soldier, not come first.
void NpcTest::loadLevel(const std::string& extraObjects, const std::string& playerAt,
                        const std::string& playerComponents, const std::string& playerChildren) {
  content_.write("scenes/Level.json", R"({"objects": [
    {"name": "Floor", "position": [0, -0.5, 0],
     "components": [{"type": "BoxCollider", "size": [100, 1, 100], "navigationStatic": true}]},
    {"name": "NPC Manager", "components": [{"type": "NpcRegistry"}]},
    {"id": "player", "name": "player", "position": )" +
                                          playerAt + R"(,
     "components": [{"type": "CapsuleCollider", "radius": 0.4, "height": 1.8, "center": [0, 0.9, 0]})" +
                                          playerComponents + R"(], "children": [)" + playerChildren + R"(]},
    {"name": "mainCam", "tag": "MainCamera",
     "components": [{"type": "Camera"}, {"type": "TestPlayerLinks", "playerObj": "player"}]})" +
                                          (extraObjects.empty() ? "" : ",\n" + extraObjects) + "]}");
  engine().scenes().load("Level");
  frames(1);
}

AI& NpcTest::ai(const std::string& name) {
  GameObject* found = engine().findAny(name);
  EXPECT_NE(found, nullptr) << name;
  return *found->getComponent<AI>();
}

// The lookup has to find inactive objects too: the difficulty test uses it to switch a deactivated
// soldier back on.
GameObject& NpcTest::object(const std::string& name) {
  GameObject* found = engine().findAny(name);
  EXPECT_NE(found, nullptr) << name;
  return *found;
}

}  // namespace sl::testing
