#include "app/StateDigest.h"

#include <algorithm>

#include "app/StateHash.h"
#include "level/GameController.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Random.h"
#include "platform/engine/Reflect.h"
#include "platform/fps/Damageable.h"
#include "platform/fps/NpcAgent.h"
#include "platform/fps/NpcRegistry.h"
#include "platform/fps/PlayerBody.h"
#include "platform/fps/Weapon.h"
#include "platform/fps/WeaponInventory.h"

namespace sl {
namespace {

std::string pathOf(const GameObject& object) {
  std::string path = object.name();
  for (const Transform* up = object.transform().parent(); up; up = up->parent()) path = up->gameObject().name() + "/" + path;
  return path;
}

void addPose(StateHash& hash, const Transform& transform) {
  const glm::vec3 p = transform.position();
  const glm::quat q = transform.rotation();
  hash.add(p);
  hash.add(q);
}

// The soldiers in the registry's order, then the player: a soldier's choice shows in its own
// fields before it shows in what it did to the player.
std::vector<GameObject*> characters() {
  std::vector<GameObject*> out;
  if (NpcRegistry* registry = NpcRegistry::find())
    for (NpcAgent* agent : registry->agents()) out.push_back(&agent->gameObject());
  if (GameController* controller = GameController::Instance.get())
    if (GameObject* player = controller->player.get()) out.push_back(player);
  return out;
}

void addCharacter(std::vector<StateDigest::Field>& fields, GameObject& object) {
  const std::string path = pathOf(object);
  // The agent's decisions first: what it did with its weapon or its feet follows from them.
  std::vector<Component*> components;
  for (const auto& component : object.components()) components.push_back(component.get());
  std::stable_partition(components.begin(), components.end(), [](Component* c) { return componentCast<NpcAgent>(c); });
  for (Component* component : components) {
    const ComponentType& type = component->type();
    if (!type.info || !type.self) continue;
    void* self = type.self(component);
    for (const auto& field : type.info->fields()) {
      if (field->inFiles()) continue;
      StateHash hash;
      hash.text(field->write(self).dump());
      fields.push_back({path + " " + type.name + "." + field->name(), hash.value()});
    }
  }
  if (auto* inventory = object.getComponentInChildren<WeaponInventory>())
    if (Weapon* weapon = inventory->currentWeapon.get()) {
      StateHash ammo;
      ammo.add(weapon->roundsInMagazine);
      ammo.add(weapon->reserveRounds);
      ammo.add(weapon->reloading);
      fields.push_back({path + " ammunition", ammo.value()});
    }
  StateHash pose;
  addPose(pose, object.transform());
  fields.push_back({path + " pose", pose.value()});
}

}  // namespace

std::vector<StateDigest::Field> StateDigest::fields(Engine& engine) {
  // Causes before consequences, so the first field that differs names what went another way:
  // the characters' own state, then the wave, then the random streams whose draws follow.
  std::vector<Field> fields;
  for (GameObject* character : characters()) addCharacter(fields, *character);
  StateHash wave;
  wave.add(GameController::enemyCount);
  wave.add(GameController::waveCount);
  wave.add(GameController::isComplete);
  if (GameController* controller = GameController::Instance.get()) wave.add(controller->currentLevel);
  fields.push_back({"wave", wave.value()});
  StateHash scene;
  scene.text(engine.scenes().activeSceneName());
  scene.add(std::uint64_t{engine.objects().size()});
  fields.push_back({"scene objects", scene.value()});
  for (RandomStream stream : Random::kAll)
    fields.push_back({"random " + std::string(Random::name(stream)), Random::state(stream)});
  StateHash clock;
  clock.add(engine.clock().time);
  clock.add(engine.clock().timeScale);
  fields.push_back({"time", clock.value()});
  return fields;
}

std::uint64_t StateDigest::whole(const std::vector<Field>& fields) {
  StateHash hash;
  for (const Field& field : fields) {
    hash.text(field.name);
    hash.add(field.hash);
  }
  return hash.value();
}

std::uint8_t StateDigest::stepCheck(Engine& engine) {
  StateHash hash;
  hash.add(engine.clock().time);
  for (RandomStream stream : Random::kAll) hash.add(Random::state(stream));
  for (GameObject* character : characters()) {
    hash.add(character->transform().position());
    if (auto* body = character->getComponent<PlayerBody>()) hash.add(body->hitPoints);
    if (auto* damage = character->getComponent<Damageable>()) hash.add(damage->hitPoints);
  }
  return static_cast<std::uint8_t>(hash.value() ^ (hash.value() >> 32));
}

}  // namespace sl
