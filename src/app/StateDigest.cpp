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
  for (const Transform* up = object.transform().parent(); up; up = up->parent())
    path = up->gameObject().name() + "/" + path;
  return path;
}

void addPose(StateHash& hash, const Transform& transform) {
  const glm::vec3 p = transform.position();
  const glm::quat q = transform.rotation();
  hash.add(p);
  hash.add(q);
}

// The value as it stands, without making text of it.
void addJson(StateHash& hash, const Json& value) {
  hash.add(static_cast<std::uint8_t>(value.type()));
  switch (value.type()) {
    case Json::value_t::boolean: hash.add(value.get<bool>()); return;
    case Json::value_t::number_integer: hash.add(value.get<std::int64_t>()); return;
    case Json::value_t::number_unsigned: hash.add(value.get<std::uint64_t>()); return;
    case Json::value_t::number_float: hash.add(value.get<double>()); return;
    case Json::value_t::string: hash.text(value.get_ref<const std::string&>()); return;
    case Json::value_t::array:
      for (const Json& item : value) addJson(hash, item);
      return;
    case Json::value_t::object:
      for (const auto& [key, item] : value.items()) {
        hash.text(key);
        addJson(hash, item);
      }
      return;
    default: return;
  }
}

// The fields' names, built only when asked for.
class Namer {
public:
  Namer(const GameObject& object, bool named) : path_(named ? pathOf(object) : std::string()), named_(named) {}
  std::string operator()(const std::string& a, const std::string& b = {}) const {
    if (!named_) return {};
    return b.empty() ? path_ + " " + a : path_ + " " + a + "." + b;
  }

private:
  std::string path_;
  bool named_;
};

void addCharacter(std::vector<StateDigest::Field>& fields, GameObject& object, bool named) {
  const Namer name(object, named);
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
      addJson(hash, field->write(self));
      fields.push_back({name(type.name, field->name()), hash.value()});
    }
  }
  if (auto* inventory = object.getComponentInChildren<WeaponInventory>())
    if (Weapon* weapon = inventory->currentWeapon.get()) {
      StateHash ammo;
      ammo.add(weapon->roundsInMagazine());
      ammo.add(weapon->magazine.reserveRounds);
      ammo.add(weapon->reloading());
      fields.push_back({name("ammunition"), ammo.value()});
    }
  StateHash pose;
  addPose(pose, object.transform());
  fields.push_back({name("pose"), pose.value()});
}

}  // namespace

// A soldier's choice shows in its own fields before it shows in what it did to the player.
const std::vector<GameObject*>& StateDigest::characters() {
  if (registryScene_ != engine_.scenes().loadCount() || !registry_) {
    registry_ = NpcRegistry::find();
    registryScene_ = engine_.scenes().loadCount();
  }
  characters_.clear();
  if (registry_)
    for (NpcAgent* agent : registry_->agents()) characters_.push_back(&agent->gameObject());
  if (GameController* controller = GameController::Instance().get())
    if (GameObject* player = controller->player.get()) characters_.push_back(player);
  return characters_;
}

std::vector<StateDigest::Field> StateDigest::fields(bool named) {
  Engine& engine = engine_;
  // Causes before consequences, so the first field that differs names what went another way:
  // the characters' own state, then the wave, then the random streams whose draws follow.
  std::vector<Field> fields;
  for (GameObject* character : characters()) addCharacter(fields, *character, named);
  StateHash wave;
  wave.add(GameController::enemyCount());
  wave.add(GameController::waveCount());
  wave.add(GameController::isComplete());
  if (GameController* controller = GameController::Instance().get()) wave.add(controller->currentLevel);
  fields.push_back({"wave", wave.value()});
  // The scene by name only: objects that outlive scenes (the sound and ad managers) differ
  // between a run begun in the menus and its replay begun in the level.
  StateHash scene;
  scene.text(engine.scenes().activeSceneName());
  fields.push_back({"scene", scene.value()});
  for (RandomStream stream : Random::kAll)
    fields.push_back({named ? "random " + std::string(Random::name(stream)) : std::string(), Random::state(stream)});
  StateHash clock;
  clock.add(engine.clock().time);
  clock.add(engine.clock().timeScale);
  fields.push_back({"time", clock.value()});
  return fields;
}

std::uint64_t StateDigest::whole(const std::vector<Field>& fields) {
  StateHash hash;
  for (const Field& field : fields) hash.add(field.hash);
  return hash.value();
}

std::uint8_t StateDigest::stepCheck() {
  Engine& engine = engine_;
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
