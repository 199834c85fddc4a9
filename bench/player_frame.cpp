// The player's framework components per frame, as the player walks in circles leaning out and
// fires a carbine in bursts (hitscan shots, reloads when the magazine runs dry).
// Target: one frame of every player component with a per-frame step (input, player, look, body,
// aim-and-bob, camera animation, gun sway, weapon inventory, weapon) under 0.1 ms on one core.
#include <benchmark/benchmark.h>

#include <vector>

#include <nlohmann/json.hpp>

#include "FrameTimes.h"
#include "platform/engine/Engine.h"
#include "platform/fps/AimAndBob.h"
#include "platform/fps/BodyMovement.h"
#include "platform/fps/CameraAnimation.h"
#include "platform/fps/FpsRegistration.h"
#include "platform/fps/GunSway.h"
#include "platform/fps/PlayerCharacter.h"
#include "platform/fps/PlayerControls.h"
#include "platform/fps/PlayerLook.h"
#include "platform/fps/Weapon.h"
#include "platform/fps/WeaponInventory.h"
#include "platform/input/InputService.h"
#include "platform/physics/PhysicsRegistration.h"
#include "platform/physics/PhysicsService.h"
#include "platform/render/RenderRegistration.h"

namespace {

using namespace sl;

const char* kScene = R"({"objects": [
  {"name": "Floor", "position": [0, -0.5, 0], "components": [{"type": "BoxCollider", "size": [60, 1, 60]}]},
  {"name": "Wall", "position": [3, 1, 0], "components": [{"type": "BoxCollider", "size": [0.2, 4, 8]}]},
  {"id": "player", "name": "player", "components": [
    {"type": "CapsuleCollider", "radius": 0.3, "height": 1.8, "center": [0, 0.9, 0]},
    {"type": "CharacterMover"},
    {"type": "PlayerControls"},
    {"type": "PlayerCharacter", "viewObject": "mainCam"},
    {"type": "BodyMovement", "leanObject": "leanObj", "leanCollider": "leanObj", "look": "rig"},
    {"type": "AimAndBob", "weaponPivot": "weaponPivot", "look": "rig"},
    {"type": "PlayerBody"},
    {"type": "PlayerRelocation"}],
   "children": [{"id": "leanObj", "name": "leanObj", "layer": 8, "components": [{"type": "SphereCollider", "radius": 0.2}]}]},
  {"id": "rig", "name": "rig", "components": [{"type": "PlayerLook"}, {"type": "CameraAnimation", "body": "player"}],
   "children": [
     {"id": "mainCam", "name": "mainCam", "tag": "MainCamera", "components": [{"type": "Camera"}]},
     {"id": "weaponPivot", "name": "weaponPivot", "children": [
       {"id": "weaponObj", "name": "weaponObj", "components": [{"type": "GunSway", "look": "rig", "body": "player"},
         {"type": "WeaponInventory", "weaponOrder": ["carbine", "pistol"], "viewCamera": "mainCam", "look": "rig",
          "player": "player", "body": "player", "controls": "player", "aimAndBob": "player"}],
        "children": [
          {"id": "carbine", "name": "carbine", "components": [{"type": "Weapon", "hasWeapon": true, "automatic": true,
            "fireInterval": 0.1, "magazineSize": 30, "reserveRounds": 1000000, "reloadSeconds": 1,
            "impacts": [{"surface": "default"}]}]},
          {"id": "pistol", "name": "pistol", "components": [{"type": "Weapon", "hasWeapon": true, "magazineSize": 8}]}]}]}]}
]})";

void registerOnce() {
  static bool done = [] {
    registerPhysicsComponents();
    registerRenderComponents();
    registerFpsComponents();
    return true;
  }();
  (void)done;
}

// The player's per-frame components, in the order of the first-person chain.
std::vector<Component*> playerComponents(Engine& engine) {
  GameObject& player = *engine.findAny("player");
  GameObject& rig = *engine.findAny("rig");
  GameObject& weapons = *engine.findAny("weaponObj");
  return {player.getComponent<PlayerControls>(),
          player.getComponent<PlayerCharacter>(),
          rig.getComponent<PlayerLook>(),
          player.getComponent<BodyMovement>(),
          player.getComponent<AimAndBob>(),
          rig.getComponent<CameraAnimation>(),
          weapons.getComponent<GunSway>(),
          weapons.getComponent<WeaponInventory>(),
          engine.findAny("carbine")->getComponent<Weapon>()};
}

// The bench scene, with the player walking in circles, leaning out and holding "Fire".
void loadWalkingPlayer(Engine& engine) {
  registerOnce();
  engine.service<PhysicsService>();
  engine.scenes().loadFromJson("PlayerBench", nlohmann::json::parse(kScene));
  InputService& input = engine.service<InputService>();
  input.virtualInput().setAxis("Vertical", InputService::kConsoleHolder, 1.f);
  input.virtualInput().setAxis("Mouse X", InputService::kConsoleHolder, 10.f);
  input.virtualInput().press("Lean Right", InputService::kConsoleHolder);
  input.virtualInput().press("Fire", InputService::kConsoleHolder);
  // Long enough for the carbine to come up.
  for (int i = 0; i < 60; ++i) engine.step(1.0 / 60.0);
}

void BM_PlayerComponentsOneFrame(benchmark::State& state) {
  Engine engine;
  loadWalkingPlayer(engine);
  const std::vector<Component*> components = playerComponents(engine);
  state.counters["components"] = double(components.size());
  const Weapon& carbine = *engine.findAny("carbine")->getComponent<Weapon>();
  float lastShot = carbine.fireStartTime();
  int shots = 0;
  // The clock moves on untimed, so the carbine keeps its fire interval and reloads; a full
  // engine frame now and then clears the impacts that have burnt out.
  timeFrames(
      state,
      [&](int frame) {
        if (carbine.fireStartTime() != lastShot) ++shots;
        lastShot = carbine.fireStartTime();
        if (frame % 60 == 59) engine.step(1.0 / 60.0);
        else engine.clock().advance(1.0 / 60.0);
      },
      [&] {
        for (Component* component : components) component->onUpdate();
      });
  // Shots in the timed frames, per frame: the carbine fires in about one frame of six.
  state.counters["shots_per_frame"] = state.iterations() ? double(shots) / double(state.iterations()) : 0.0;
}
BENCHMARK(BM_PlayerComponentsOneFrame)->Unit(benchmark::kMicrosecond);

// For scale: the whole engine frame with the player in it (physics sync, input, everything).
void BM_EngineFrameWithThePlayer(benchmark::State& state) {
  Engine engine;
  loadWalkingPlayer(engine);
  timeFrames(
      state, [](int) {}, [&] { engine.step(1.0 / 60.0); });
}
BENCHMARK(BM_EngineFrameWithThePlayer)->Unit(benchmark::kMicrosecond);

}  // namespace

#include "QuietBenchmarkMain.h"
